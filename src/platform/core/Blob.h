// Plain binary records for files the game writes for itself (caches): values appended as their
// bytes, read back with bounds checks. Not a file format for anything shared across machines.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class BlobWriter {
public:
    template <class T>
    void put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));
    }
    template <class T>
    void putVector(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        put(std::uint64_t(values.size()));
        const auto* p = reinterpret_cast<const std::uint8_t*>(values.data());
        bytes_.insert(bytes_.end(), p, p + values.size() * sizeof(T));
    }
    void putString(const std::string& s) { putVector(std::vector<char>(s.begin(), s.end())); }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Every read fails (and ok() turns false) once the record runs short; nothing reads past the end.
class BlobReader {
public:
    BlobReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    template <class T>
    bool get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!take(sizeof(T))) return false;
        std::memcpy(&value, data_ + pos_ - sizeof(T), sizeof(T));
        return true;
    }
    template <class T>
    bool getVector(std::vector<T>& values) {
        std::uint64_t n = 0;
        if (!get(n) || n > (size_ - pos_) / sizeof(T)) return ok_ = false;
        values.resize(std::size_t(n));
        if (n) std::memcpy(values.data(), data_ + pos_, std::size_t(n) * sizeof(T));
        pos_ += std::size_t(n) * sizeof(T);
        return true;
    }
    bool getString(std::string& s) {
        std::vector<char> chars;
        if (!getVector(chars)) return false;
        s.assign(chars.begin(), chars.end());
        return true;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == size_; }
    std::size_t position() const { return pos_; }

private:
    bool take(std::size_t n) {
        if (!ok_ || n > size_ - pos_) return ok_ = false;
        pos_ += n;
        return true;
    }
    const std::uint8_t* data_;
    std::size_t size_, pos_ = 0;
    bool ok_ = true;
};

}  // namespace platform
