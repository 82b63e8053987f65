#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A whole file's bytes, read only, for as long as this lives. The file is mapped, so only the parts that are
/// read take memory (a fallback font of several megabytes is looked up a few glyphs at a time); where it cannot
/// be mapped it is read into memory instead.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    /// False, leaving this empty, when the file cannot be opened or read.
    bool Open(const std::string& path);
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void close();
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::vector<std::uint8_t> copy_;
};

}  // namespace engine
