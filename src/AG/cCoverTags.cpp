#include "AG/cCoverTags.h"

namespace moa {

void cCoverTags::init(const std::vector<Item>& items, const TagLook& tag, const cSound& click) {
  covers_.clear();
  tags_.clear();
  const auto count = static_cast<unsigned>(items.size());
  for (unsigned n = 0; n < count; ++n) {
    const Item& item = items[n];
    auto cover = std::make_unique<cButtonF>(ui_);
    cover->init(n + 1, item.name, item.cover, click, cAttr::at(item.x, item.y), item.record());
    auto button = std::make_unique<cButtonO>(ui_);
    button->init(count + n + 1, item.name, tag.normal, tag.pressed, tag.disabled, click,
                 cAttr::at(item.tagX, item.tagY), item.record());
    button->get()->setName(item.tagName);
    covers_.push_back(std::move(cover));
    tags_.push_back(std::move(button));
  }
}

void cCoverTags::view() {
  for (auto& c : covers_) c->view();
  for (auto& t : tags_) t->view();
}

void cCoverTags::listen(const cHandler& proc) {
  for (auto& c : covers_) c->listen(proc);
  for (auto& t : tags_) t->listen(proc);
}

void cCoverTags::block() {
  for (auto& c : covers_) c->block();
  for (auto& t : tags_) t->block();
}

void cCoverTags::clear() {
  for (auto& c : covers_) c->clear();
  for (auto& t : tags_) t->clear();
}

}  // namespace moa
