#pragma once
#include <cstddef>
#include <string>

#include "engine/core/ContentError.h"

namespace engine {

// A JSON value that does not have the shape its field needs. A ContentError, so loaders of our own
// content stop with it; readers of outside documents catch it and treat the document as invalid.
class JsonError : public ContentError {
 public:
  // Takes the full message (JsonAt::Fail builds it).
  using ContentError::ContentError;
};

// Where a JSON value sits: the file (empty for a document that is not one) and the member path
// ("endPoints[1].resetter"), so every fault reads "FILE: member.path: problem".
class JsonAt {
 public:
  // The root of a document read from `file`.
  explicit JsonAt(std::string file = "", std::string path = "");

  // The member `key` of the object here.
  JsonAt Member(const std::string& key) const;
  // The item `index` of the array here.
  JsonAt Item(size_t index) const;
  // "FILE: path", with "document" for the root.
  std::string Where() const;
  // Throws JsonError "FILE: path: problem".
  [[noreturn]] void Fail(const std::string& problem) const;

  // The file the value came from.
  const std::string& file() const { return file_; }
  // The member path inside it; empty for the root.
  const std::string& path() const { return path_; }

 private:
  std::string file_;
  std::string path_;
};

}  // namespace engine
