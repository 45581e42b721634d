#pragma once

// The converter of special characters, run in a sentence's chain of string maps
// after the Unicode converter, before the text is cut into tokens. It reports, as
// replacements of the given text (not one-to-one, replaceable):
// - a carriage return followed by a line feed: one line feed;
// - a hyphen after a letter, followed by a line break (or a space and a line break)
//   and a letter: the hyphen alone, the break joined;
// - a soft hyphen (U+00AD): nothing;
// - a typographic ligature (U+0132, U+0133, U+FB00 to U+FB06): its letters.
// Each position is tested once, on the unconverted text, so replacements never
// affect later tests; they are reported in increasing order and never overlap. The
// converter holds no state and may run on several threads.

#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT ConvertisseurCaracteresSpeciaux
    : public nbk::MapChaines<nbk::ChaineTemplateAvecAttributs<nbk::ChaineN>>::Convertisseur {
public:
    using Texte = nbk::ChaineTemplateAvecAttributs<nbk::ChaineN>;
    using Map = nbk::MapChaines<Texte>;

    // What a carriage return and line feed become, and the hyphen kept when a
    // word cut at the end of a line is joined again.
    static nbk::ChaineN const kSautDeLigne; // "\n"
    static nbk::ChaineN const kTraitDUnion; // "-"

    ConvertisseurCaracteresSpeciaux() = default;
    ~ConvertisseurCaracteresSpeciaux() override;

    void ConvertisExterneAInterne(Texte const &texte, Map::CallbackRemplacement const &rappel,
                                  Map::CallbackStyle const &style) override;
};
