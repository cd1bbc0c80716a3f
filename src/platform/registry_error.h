#pragma once

#include <stdexcept>
#include <string>

// A registry operation that cannot be done: no key open, a value of another type, a value
// that cannot be written, a hive file that cannot be saved.
class ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const std::string& what) : std::runtime_error(what) {}
};
