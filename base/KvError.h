#pragma once
// The program's exception types. Core and the file layers throw only these;
// the user interface catches EKvError and shows its text, the command-line
// tool prints it. Lives in the lowest layer (kv_base) so every layer sees it.
#include <stdexcept>
#include <string>

/// Base of every error the program reports to the user with its text.
class EKvError : public std::runtime_error
{
public:
    explicit EKvError(const std::string& message) : std::runtime_error(message) {}
};

/// A text that should be a number is not one (the message names the text).
class EConvertError : public EKvError
{
public:
    using EKvError::EKvError;
};

/// An arithmetic failure during a calculation (square root of a negative
/// number, a logarithm of zero, a division that has no finite result...).
class EMathError : public EKvError
{
public:
    using EKvError::EKvError;
};

namespace kv {

/// A value or a size beyond what the program's files hold (a count over its limit, a number that
/// is not finite or too small to be written); the message names the value or the limit.
class ELimitError : public EKvError
{
public:
    using EKvError::EKvError;
};

} // namespace kv
