/*
 * Gives access to a file's bytes through a private read-only mapping, or through a copy in memory
 * when mapping fails. data_ points into whichever of the two is in use, and mapped_ tells close()
 * whether there is a mapping to release.
 */
#include "engine/platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace engine {

MappedFile::~MappedFile() { close(); }

void MappedFile::close() {
    // Must run before size_ is cleared, since munmap needs the mapped length.
    if (mapped_) munmap(const_cast<std::uint8_t*>(data_), size_);
    mapped_ = false;
    data_ = nullptr;
    size_ = 0;
    copy_.clear();
}

bool MappedFile::Open(const std::string& path) {
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // mmap refuses a length of zero, so an empty file skips it, finds nothing to copy below either
    // and makes Open return false.
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            data_ = static_cast<const std::uint8_t*>(p);
            size_ = static_cast<std::size_t>(st.st_size);
            mapped_ = true;
        }
    }
    ::close(fd);
    // The mapping stays valid after its descriptor is closed.
    if (mapped_) return true;
    std::ifstream in(path, std::ios::binary);
    copy_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (copy_.empty()) return false;
    data_ = copy_.data();
    size_ = copy_.size();
    return true;
}

}  // namespace engine
