/*
 * Builds the path of a JSON value step by step, each step returning a new JsonAt: from the root,
 * Member("a"), Item(1) and Member("b") give "a[1].b".
 */
#include "engine/core/JsonAt.h"

namespace engine {

JsonAt::JsonAt(std::string file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

JsonAt JsonAt::Member(const std::string& key) const { return JsonAt(file_, path_.empty() ? key : path_ + "." + key); }

JsonAt JsonAt::Item(size_t index) const { return JsonAt(file_, path_ + "[" + std::to_string(index) + "]"); }

std::string JsonAt::Where() const { return (file_.empty() ? "" : file_ + ": ") + (path_.empty() ? "document" : path_); }

void JsonAt::Fail(const std::string& problem) const { throw JsonError(Where() + ": " + problem); }

}  // namespace engine
