#pragma once
// The in-memory reader of the main settings file's list of installed data
// files.
#include "base/ini/TMemIniFile.h"

/// TMemIniFile under its own name; it adds no behaviour.
class TPowerIniFile : public TMemIniFile
{
public:
    using TMemIniFile::TMemIniFile;
};
