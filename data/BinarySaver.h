#pragma once
#include <string>

/// Existence test and deletion of the save file. No binary record reading: a generic deserialiser on a file
/// is a code-execution risk, and nothing uses it.
class BinarySaver {
public:
    static bool FileExist(const std::string& fileName);
    static void Delete(const std::string& fileName);
};
