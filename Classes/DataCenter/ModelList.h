// A model list as the property visitors see it: without its element type.
// Each model declares its list with the real element type
// (std::vector<std::shared_ptr<CommentContentEntity>>); PropertyVisitor's
// typed front wraps it in a ModelList::Of<T>, so filling, archiving, restoring,
// clearing and describing share one untyped path and the model keeps the type.
//
// Thread: a view of a model's field; it lives for one visit on the thread
// that visits the model.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class EntityBase;

class ModelList {
 public:
  virtual ~ModelList() = default;

  virtual size_t size() const = 0;
  virtual std::shared_ptr<EntityBase> at(size_t index) const = 0;
  // Replaces the elements in order. A null, or a model of another class than
  // the element type (an archive may name any class), is dropped.
  virtual void assign(std::vector<std::shared_ptr<EntityBase>> models) = 0;
  void clear() { assign({}); }

  template <class T>
  class Of;
};

template <class T>
class ModelList::Of final : public ModelList {
 public:
  explicit Of(std::vector<std::shared_ptr<T>>& list) : list_(list) {}

  size_t size() const override { return list_.size(); }
  std::shared_ptr<EntityBase> at(size_t index) const override { return list_[index]; }
  void assign(std::vector<std::shared_ptr<EntityBase>> models) override {
    list_.clear();
    list_.reserve(models.size());
    for (auto& model : models) {
      if (auto typed = std::dynamic_pointer_cast<T>(std::move(model))) list_.push_back(std::move(typed));
    }
  }

 private:
  std::vector<std::shared_ptr<T>>& list_;
};
