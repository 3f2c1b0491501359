#pragma once
// The error of a failed INI file write; its text names the file.
#include "base/KvError.h"

#include <string>

/// Raised when an INI file cannot be written: "Unable to write to <file name>".
class EIniFileException : public EKvError
{
public:
    explicit EIniFileException(const std::string& fileName) : EKvError("Unable to write to " + fileName) {}
};
