// The record engine's image of a record, which a put that raises takes back (put_journal.h).
#include "brindlet/engine/store/field_store_inline.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/qc_list_object_ref.h"

namespace brindlet::detail {

struct FieldStore::Image {
  // An object a Ref, Address or Block field held, and what it said then: a reference's ListID and
  // full name, an address's lines and state (from `firstText` in `texts`), a block's sub-record.
  struct Object {
    uint16_t field = 0;
    Ref<AutomationObject> held;
    uint32_t firstText = 0;
    qoEnumObjectState state = qoObjectStateNew;
    ImageHolder block;
  };

  std::vector<uint64_t> block;  // the words, then the text bytes in use
  uint32_t textSize = 0;
  uint32_t textWaste = 0;
  uint8_t state = 0;
  std::unique_ptr<Rare> rare;
  std::vector<Object> objects;  // the objects made, by field
  // The texts of `objects`; the first `textCount` are this image's, the rest room kept.
  std::vector<std::string> texts;
  uint32_t textCount = 0;

  // Lets go of the objects and the record's parts held, keeping the room of words and texts.
  void Release() {
    objects.clear();
    rare.reset();
    textCount = 0;
  }

  void AddText(std::string_view text) {
    if (textCount == texts.size())
      texts.emplace_back(text);
    else
      texts[textCount].assign(text);
    ++textCount;
  }
};

void FieldStore::ImageFree::operator()(Image* image) const { delete image; }

void FieldStore::SpareImage(ImageHolder& holder) {
  // Room enough for the words and texts of any everyday record, some times over.
  constexpr size_t kSpareRoom = 16 << 10;
  Image& image = *holder;
  image.Release();
  size_t room = image.block.capacity() * sizeof(uint64_t);
  for (const std::string& text : image.texts) room += text.capacity();
  if (room > kSpareRoom) holder.reset();
}

void FieldStore::TakeImage(ImageHolder& into) const {
  if (!into) into.reset(new Image);
  Image& image = *into;
  image.Release();
  const size_t words = WordCount();
  image.block.resize(words + (textSize_ + 7) / 8);
  std::copy_n(block_, words, image.block.begin());
  std::char_traits<char>::copy(reinterpret_cast<char*>(image.block.data() + words), TextBytes(), textSize_);
  image.textSize = textSize_;
  image.textWaste = textWaste_;
  image.state = state_;
  if (rare_) image.rare = std::make_unique<Rare>(*rare_);
  if (!objects_) return;
  const FieldLayout& l = Layout();
  for (uint16_t i = 0; i < l.fieldCount; ++i) {
    if (l.area[i] != FieldArea::Object || !objects_[l.slot[i]]) continue;
    const Ref<AutomationObject>& held = objects_[l.slot[i]];
    Image::Object& o = image.objects.emplace_back();
    o.field = i;
    o.held = held;
    o.firstText = image.textCount;
    switch (kind_->fields[i].type) {
      case FieldType::Ref: {
        const auto& ref = static_cast<const qcListObjectRef&>(*held);
        image.AddText(ref.ListID());
        image.AddText(ref.FullName());
        break;
      }
      case FieldType::Address: {
        const auto& address = static_cast<const Address&>(*held);
        for (const std::string& line : address.lines_) image.AddText(line);
        o.state = address.ObjectState();
        break;
      }
      case FieldType::Block:
        StoreOf(*AsFieldRecord(*held)).TakeImage(o.block);
        break;
      default:
        break;
    }
  }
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
  if (!objects_) return;
  const FieldLayout& l = Layout();
  auto kept = image.objects.begin();
  for (uint16_t i = 0; i < l.fieldCount; ++i) {
    if (l.area[i] != FieldArea::Object) continue;
    Ref<AutomationObject>& slot = objects_[l.slot[i]];
    const Image::Object* o = kept != image.objects.end() && kept->field == i ? &*kept++ : nullptr;
    const FieldType type = kind_->fields[i].type;
    if (o) {
      slot = o->held;
    } else if (type == FieldType::Block || type == FieldType::Lines) {
      slot = nullptr;  // made by the put: nothing had it before
      continue;
    }
    if (!slot) continue;
    // An object the put made keeps it, and takes what the record held as texts, as it would
    // have been made of them.
    switch (type) {
      case FieldType::Ref: {
        auto& ref = static_cast<qcListObjectRef&>(*slot);
        const uint16_t first = l.refTexts[i];
        ref.SetListIDInternal(o ? image.texts[o->firstText] : std::string(TextAt(first)));
        ref.SetFullNameInternal(o ? image.texts[o->firstText + 1] : std::string(TextAt(first + 1)));
        break;
      }
      case FieldType::Address: {
        auto& address = static_cast<Address&>(*slot);
        const uint16_t first = l.addressTexts[i];
        for (size_t line = 0; line < Address::kLines; ++line) {
          const auto text = static_cast<uint16_t>(first + line);
          address.SetLineInternal(line, o ? image.texts[o->firstText + line] : std::string(TextAt(text)));
        }
        address.SetObjectStateInternal(o ? o->state : static_cast<qoEnumObjectState>(Word(l.addressStates[i])));
        break;
      }
      case FieldType::Block:
        if (o->block) StoreOf(*AsFieldRecord(*slot)).RestoreImage(*o->block);
        break;
      default:
        break;
    }
  }
}

}  // namespace brindlet::detail
