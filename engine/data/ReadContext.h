#pragma once

#include <string>
#include <vector>

#include "engine/core/ConfiguredEvent.h"
#include "engine/data/Json.h"

namespace engine {

class GameObject;

// What reading data needs besides the value: where it is (for error messages), how to find
// objects by id, and whether templates and assets may be loaded. Errors are collected, so
// one pass reports all of them.
class ReadContext {
 public:
  virtual ~ReadContext() = default;

  // "[i]" for error paths. Built by appending: g++ 12 warns falsely (-Wrestrict) on
  // "[" + std::to_string(index) + "]".
  static std::string IndexLabel(size_t index) {
    std::string label = "[";
    label += std::to_string(index);
    label += ']';
    return label;
  }

  // Records "file: object 'name' (id N): field a.b: message".
  void Error(const std::string& message);
  const std::vector<std::string>& errors() const { return errors_; }
  bool failed() const { return !errors_.empty(); }
  std::string JoinedErrors() const;

  void SetFile(const std::string& file) { file_ = file; }
  const std::string& file() const { return file_; }
  // How messages name the object being read, e.g. "object 'Board' (id 3)"; empty for none.
  void SetObject(const std::string& description) { object_ = description; }

  // Names the field being read while in scope ("items", "[2]", "color" -> items[2].color).
  class Scope {
   public:
    Scope(ReadContext& ctx, const std::string& name) : ctx_(ctx) { ctx_.fields_.push_back(name); }
    ~Scope() { ctx_.fields_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& ctx_;
  };

  // The object with this id in the file being read (null json: nullptr without error).
  // Reports an error and returns nullptr for a dangling id or where references are not
  // allowed (saved records).
  virtual GameObject* ResolveObject(const Json& id);
  // Loads templates and assets named by references (false: only keep their paths).
  virtual bool resolveReferences() const { return true; }
  // Checks a template path (loading it); reports an error when it cannot be loaded.
  virtual bool CheckTemplate(const std::string& path);

  // Builds a wired listener from its data entry; false after reporting what is wrong.
  bool BindListener(const Json& entry, WiredListener& out);

 private:
  std::string Where() const;
  std::string file_;
  std::string object_;
  std::vector<std::string> fields_;
  std::vector<std::string> errors_;
};

}  // namespace engine
