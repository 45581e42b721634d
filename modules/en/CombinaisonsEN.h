#pragma once

// The English content of the combinations (modules/common/combinaisons).

namespace combinaisons {
struct LangueCombi;
}

namespace modules::en {

// The lexical field's scores are stored above this logDice, in hundredths.
inline constexpr float kBaseChampLexicalCombiEN = 4.0f;

combinaisons::LangueCombi const &DonneLangueCombiEN();

} // namespace modules::en
