// The record engine's image of a record, which a put that raises takes back (put_journal.h).
#include "brindlet/engine/store/field_store_inline.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/qc_list_object_ref.h"

namespace brindlet::detail {

struct FieldStore::Image {
  // What one Ref, Address, Block or Lines field held: its object, when one was made, and what
  // the object said then.
  struct Object {
    uint16_t field = 0;
    Ref<AutomationObject> held;
    std::array<std::string, Address::kLines> texts;  // a reference's ListID and full name, an address's lines
    qoEnumObjectState state = qoObjectStateNew;      // an address's
    std::shared_ptr<const Image> block;              // a block's sub-record
  };

  std::vector<uint64_t> block;  // the words, then the text bytes in use
  uint32_t textSize = 0;
  uint32_t textWaste = 0;
  uint8_t state = 0;
  std::unique_ptr<Rare> rare;
  std::vector<Object> objects;
};

std::shared_ptr<const FieldStore::Image> FieldStore::TakeImage() const {
  auto image = std::make_shared<Image>();
  const size_t words = WordCount();
  image->block.resize(words + (textSize_ + 7) / 8);
  std::copy_n(block_, words, image->block.begin());
  std::char_traits<char>::copy(reinterpret_cast<char*>(image->block.data() + words), TextBytes(), textSize_);
  image->textSize = textSize_;
  image->textWaste = textWaste_;
  image->state = state_;
  if (rare_) image->rare = std::make_unique<Rare>(*rare_);
  const FieldLayout& l = Layout();
  for (uint16_t i = 0; i < l.fieldCount; ++i) {
    if (l.area[i] != FieldArea::Object) continue;
    Image::Object o;
    o.field = i;
    if (AutomationObject* held = HeldObject(l.slot[i])) {
      o.held = objects_[l.slot[i]];
      switch (kind_->fields[i].type) {
        case FieldType::Ref: {
          const auto& ref = static_cast<const qcListObjectRef&>(*held);
          o.texts[0] = ref.ListID();
          o.texts[1] = ref.FullName();
          break;
        }
        case FieldType::Address: {
          const auto& address = static_cast<const Address&>(*held);
          o.texts = address.lines_;
          o.state = address.ObjectState();
          break;
        }
        case FieldType::Block:
          o.block = StoreOf(*AsFieldRecord(*held)).TakeImage();
          break;
        default:
          break;
      }
    }
    image->objects.push_back(std::move(o));
  }
  return image;
}

void FieldStore::RestoreImage(const Image& image) {
  const size_t words = WordCount();
  if (image.textSize > textRoom_) ReserveText(image.textSize);
  std::copy_n(image.block.begin(), words, block_);
  std::char_traits<char>::copy(TextBytes(), reinterpret_cast<const char*>(image.block.data() + words),
                               image.textSize);
  textSize_ = image.textSize;
  textWaste_ = image.textWaste;
  state_ = image.state;
  rare_ = image.rare ? std::make_unique<Rare>(*image.rare) : nullptr;
  const FieldLayout& l = Layout();
  for (const Image::Object& o : image.objects) {
    const uint16_t slot = l.slot[o.field];
    const FieldType type = kind_->fields[o.field].type;
    AutomationObject* now = HeldObject(slot);
    if (o.held) {
      if (now != o.held.get()) ObjectAtSlot(slot) = o.held;
    } else if (now && (type == FieldType::Block || type == FieldType::Lines)) {
      // Made by the put: nothing had it before.
      ObjectAtSlot(slot) = nullptr;
      continue;
    }
    AutomationObject* object = HeldObject(slot);
    if (!object) continue;
    switch (type) {
      case FieldType::Ref: {
        // One made by the put takes what the record held as texts, as it would have been made.
        auto& ref = static_cast<qcListObjectRef&>(*object);
        const uint16_t first = l.refTexts[o.field];
        ref.SetListIDInternal(o.held ? o.texts[0] : std::string(TextAt(first)));
        ref.SetFullNameInternal(o.held ? o.texts[1] : std::string(TextAt(first + 1)));
        break;
      }
      case FieldType::Address: {
        auto& address = static_cast<Address&>(*object);
        const uint16_t first = l.addressTexts[o.field];
        for (size_t line = 0; line < Address::kLines; ++line) {
          const auto text = static_cast<uint16_t>(first + line);
          address.SetLineInternal(line, o.held ? o.texts[line] : std::string(TextAt(text)));
        }
        address.SetObjectStateInternal(o.held ? o.state
                                              : static_cast<qoEnumObjectState>(Word(l.addressStates[o.field])));
        break;
      }
      case FieldType::Block:
        if (o.block) StoreOf(*AsFieldRecord(*object)).RestoreImage(*o.block);
        break;
      default:
        break;
    }
  }
}

}  // namespace brindlet::detail
