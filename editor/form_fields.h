// The form's fields, one row each: the control, the record field it shows
// and edits, what kind of control it is, and the mark beside it that shows
// what the item check finds in the field. The one table drives both ways:
// a change of the control writes its field (the form's command map), and
// Refresh puts every field back into its control, in the order of the rows.
#pragma once

#include <windows.h>

#include "item_check.h"
#include "item_lists.h"
#include "item_record.h"
#include "resource.h"

namespace kve {

struct FormField {
  enum Kind : unsigned char { Name, Number, List };
  int controlId;
  Kind kind;
  Field field;                    // the field it shows; a list's is the field its list writes
  const ItemList* list = nullptr;  // for lists: the list and the field it writes
  int markId = 0;                  // the mark of a field that can have a finding; 0: none
};

// The label beside the field's control on the form ("Maximum Durability:").
constexpr std::string_view formLabelOf(const FormField& f) {
  return f.kind == FormField::List ? f.list->label() : fieldInfo(f.field).label;
}

namespace form_detail {
constexpr FormField name(int id, Field f, int mark) { return {id, FormField::Name, f, nullptr, mark}; }
constexpr FormField number(int id, Field f, int mark = 0) { return {id, FormField::Number, f, nullptr, mark}; }
constexpr FormField list(int id, const ItemList& l, int mark) { return {id, FormField::List, l.field, &l, mark}; }
}  // namespace form_detail

// In the order in which Refresh fills them: names, the first numbers, the
// lists, the last numbers.
inline constexpr FormField kFormFields[] = {
    form_detail::name(IDC_IDENTIFIED_NAME, Field::identifiedName, IDC_IDENTIFIED_NAME_MARK),
    form_detail::name(IDC_UNIDENTIFIED_NAME, Field::unidentifiedName, IDC_UNIDENTIFIED_NAME_MARK),
    form_detail::number(IDC_IDENTIFIED_PRICE, Field::identifiedPrice),
    form_detail::number(IDC_UNIDENTIFIED_PRICE, Field::unidentifiedPrice),
    form_detail::number(IDC_MIN_DAMAGE, Field::minDamage, IDC_MIN_DAMAGE_MARK),
    form_detail::number(IDC_MAX_DAMAGE, Field::maxDamage),
    form_detail::number(IDC_TO_HIT_BONUS, Field::toHitBonus),
    form_detail::number(IDC_DAMAGE_BONUS, Field::damageBonus),
    form_detail::number(IDC_ARMOR, Field::armor),
    form_detail::number(IDC_ARMOR_BONUS, Field::armorBonus),
    form_detail::number(IDC_STRENGTH_BONUS, Field::strengthBonus),
    form_detail::number(IDC_MAGIC_BONUS, Field::magicBonus),
    form_detail::number(IDC_DEXTERITY_BONUS, Field::dexterityBonus),
    form_detail::number(IDC_VITALITY_BONUS, Field::vitalityBonus),
    form_detail::number(IDC_CURRENT_DURABILITY, Field::currentDurability, IDC_CURRENT_DURABILITY_MARK),
    form_detail::number(IDC_MAX_DURABILITY, Field::maxDurability),
    form_detail::number(IDC_CURRENT_CHARGES, Field::currentCharges, IDC_CURRENT_CHARGES_MARK),
    form_detail::number(IDC_MAX_CHARGES, Field::maxCharges),
    form_detail::number(IDC_LIFE_BONUS, Field::lifeBonus),
    form_detail::number(IDC_MANA_BONUS, Field::manaBonus),
    form_detail::list(IDC_IDENTIFIED, lists::identified, IDC_IDENTIFIED_MARK),
    form_detail::list(IDC_QUALITY, lists::quality, IDC_QUALITY_MARK),
    form_detail::list(IDC_PLACE, lists::place, IDC_PLACE_MARK),
    form_detail::list(IDC_DISPLAY, lists::display, IDC_DISPLAY_MARK),
    form_detail::list(IDC_PREFIX, lists::prefix, IDC_PREFIX_MARK),
    form_detail::list(IDC_GRAPHIC, lists::graphic, IDC_GRAPHIC_MARK),
    form_detail::list(IDC_SPELL, lists::spell, IDC_SPELL_MARK),
    form_detail::list(IDC_MAGIC_TYPE, lists::magicType, IDC_MAGIC_TYPE_MARK),
    form_detail::list(IDC_SUFFIX, lists::suffix, IDC_SUFFIX_MARK),
    form_detail::list(IDC_UNIQUE_ITEM, lists::uniqueItem, IDC_UNIQUE_ITEM_MARK),
    form_detail::list(IDC_ABILITY_FLAGS0, lists::ability1, IDC_ABILITY_FLAGS0_MARK),
    form_detail::list(IDC_ABILITY_FLAGS1, lists::ability2, IDC_ABILITY_FLAGS1_MARK),
    form_detail::list(IDC_ABILITY_FLAGS2, lists::ability3, IDC_ABILITY_FLAGS2_MARK),
    form_detail::list(IDC_ABILITY_FLAGS3, lists::ability4, IDC_ABILITY_FLAGS3_MARK),
    form_detail::number(IDC_RESIST_FIRE, Field::resistFire),
    form_detail::number(IDC_RESIST_LIGHTNING, Field::resistLightning),
    form_detail::number(IDC_RESIST_MAGIC, Field::resistMagic),
    form_detail::number(IDC_EXTRA_DAMAGE, Field::extraDamage),
    form_detail::number(IDC_MIN_FIRE_DAMAGE, Field::minFireDamage, IDC_MIN_FIRE_DAMAGE_MARK),
    form_detail::number(IDC_MAX_FIRE_DAMAGE, Field::maxFireDamage),
    form_detail::number(IDC_MIN_LIGHTNING_DAMAGE, Field::minLightningDamage, IDC_MIN_LIGHTNING_DAMAGE_MARK),
    form_detail::number(IDC_MAX_LIGHTNING_DAMAGE, Field::maxLightningDamage),
    form_detail::number(IDC_SPELL_BONUS, Field::spellBonus),
    form_detail::number(IDC_LIGHT_BONUS, Field::lightBonus),
};

// The notification with which a control of this kind says it changed.
constexpr unsigned changeNotification(FormField::Kind kind) {
  return kind == FormField::List ? CBN_SELCHANGE : EN_CHANGE;
}

// Whether a finding of the item check is about the field of this row: a
// list's finding by its list, any other by its field.
inline bool isAbout(const Finding& finding, const FormField& f) {
  return f.kind == FormField::List ? finding.list == f.list : !finding.list && finding.field == f.field;
}

// The row of a control, if it is one of the form's fields.
constexpr const FormField* formFieldOf(int controlId) {
  for (const FormField& f : kFormFields)
    if (f.controlId == controlId) return &f;
  return nullptr;
}

}  // namespace kve
