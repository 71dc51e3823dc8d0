// The form's fields, one row each: the control, the record field it shows
// and edits, and what kind of control it is. The one table drives both ways:
// a change of the control writes its field (the form's command map), and
// Refresh puts every field back into its control, in the order of the rows.
#pragma once

#include <windows.h>

#include "item_lists.h"
#include "item_record.h"
#include "resource.h"

namespace kve {

struct FormField {
  enum Kind : unsigned char { Name, Number, List };
  int controlId;
  Kind kind;
  Field field;                    // for names and numbers
  const ItemList* list = nullptr;  // for lists: the list and the field it writes
};

namespace form_detail {
constexpr FormField name(int id, Field f) { return {id, FormField::Name, f}; }
constexpr FormField number(int id, Field f) { return {id, FormField::Number, f}; }
constexpr FormField list(int id, const ItemList& l) { return {id, FormField::List, Field::identified, &l}; }
}  // namespace form_detail

// In the order in which Refresh fills them: names, the first numbers, the
// lists, the last numbers.
inline constexpr FormField kFormFields[] = {
    form_detail::name(IDC_IDENTIFIED_NAME, Field::identifiedName),
    form_detail::name(IDC_UNIDENTIFIED_NAME, Field::unidentifiedName),
    form_detail::number(IDC_IDENTIFIED_PRICE, Field::identifiedPrice),
    form_detail::number(IDC_UNIDENTIFIED_PRICE, Field::unidentifiedPrice),
    form_detail::number(IDC_MIN_DAMAGE, Field::minDamage),
    form_detail::number(IDC_MAX_DAMAGE, Field::maxDamage),
    form_detail::number(IDC_TO_HIT_BONUS, Field::toHitBonus),
    form_detail::number(IDC_DAMAGE_BONUS, Field::damageBonus),
    form_detail::number(IDC_ARMOR, Field::armor),
    form_detail::number(IDC_ARMOR_BONUS, Field::armorBonus),
    form_detail::number(IDC_STRENGTH_BONUS, Field::strengthBonus),
    form_detail::number(IDC_MAGIC_BONUS, Field::magicBonus),
    form_detail::number(IDC_DEXTERITY_BONUS, Field::dexterityBonus),
    form_detail::number(IDC_VITALITY_BONUS, Field::vitalityBonus),
    form_detail::number(IDC_CURRENT_DURABILITY, Field::currentDurability),
    form_detail::number(IDC_MAX_DURABILITY, Field::maxDurability),
    form_detail::number(IDC_CURRENT_CHARGES, Field::currentCharges),
    form_detail::number(IDC_MAX_CHARGES, Field::maxCharges),
    form_detail::number(IDC_LIFE_BONUS, Field::lifeBonus),
    form_detail::number(IDC_MANA_BONUS, Field::manaBonus),
    form_detail::list(IDC_IDENTIFIED, lists::identified),
    form_detail::list(IDC_QUALITY, lists::quality),
    form_detail::list(IDC_PLACE, lists::place),
    form_detail::list(IDC_DISPLAY, lists::display),
    form_detail::list(IDC_PREFIX, lists::prefix),
    form_detail::list(IDC_GRAPHIC, lists::graphic),
    form_detail::list(IDC_SPELL, lists::spell),
    form_detail::list(IDC_MAGIC_TYPE, lists::magicType),
    form_detail::list(IDC_SUFFIX, lists::suffix),
    form_detail::list(IDC_UNIQUE_ITEM, lists::uniqueItem),
    form_detail::list(IDC_ABILITY_FLAGS0, lists::ability1),
    form_detail::list(IDC_ABILITY_FLAGS1, lists::ability2),
    form_detail::list(IDC_ABILITY_FLAGS2, lists::ability3),
    form_detail::list(IDC_ABILITY_FLAGS3, lists::ability4),
    form_detail::number(IDC_RESIST_FIRE, Field::resistFire),
    form_detail::number(IDC_RESIST_LIGHTNING, Field::resistLightning),
    form_detail::number(IDC_RESIST_MAGIC, Field::resistMagic),
    form_detail::number(IDC_EXTRA_DAMAGE, Field::extraDamage),
    form_detail::number(IDC_MIN_FIRE_DAMAGE, Field::minFireDamage),
    form_detail::number(IDC_MAX_FIRE_DAMAGE, Field::maxFireDamage),
    form_detail::number(IDC_MIN_LIGHTNING_DAMAGE, Field::minLightningDamage),
    form_detail::number(IDC_MAX_LIGHTNING_DAMAGE, Field::maxLightningDamage),
    form_detail::number(IDC_SPELL_BONUS, Field::spellBonus),
    form_detail::number(IDC_LIGHT_BONUS, Field::lightBonus),
};

// The notification with which a control of this kind says it changed.
constexpr unsigned changeNotification(FormField::Kind kind) {
  return kind == FormField::List ? CBN_SELCHANGE : EN_CHANGE;
}

// The control that shows a list on the form.
constexpr int listControl(const ItemList& list) {
  for (const FormField& f : kFormFields)
    if (f.list == &list) return f.controlId;
  return 0;
}

// The row of a control, if it is one of the form's fields.
constexpr const FormField* formFieldOf(int controlId) {
  for (const FormField& f : kFormFields)
    if (f.controlId == controlId) return &f;
  return nullptr;
}

}  // namespace kve
