#pragma once
// Interned object tags. Comparing two tags compares two integers; the text is kept once.

#include <cstdint>
#include <string>
#include <string_view>

namespace hf {

class Tag {
public:
    Tag() = default;  // the untagged tag, text ""
    explicit Tag(std::string_view text);

    const std::string& text() const;
    bool empty() const { return id_ == 0; }
    std::uint32_t id() const { return id_; }

    friend bool operator==(Tag a, Tag b) { return a.id_ == b.id_; }
    friend bool operator!=(Tag a, Tag b) { return a.id_ != b.id_; }

private:
    std::uint32_t id_ = 0;
};

}  // namespace hf
