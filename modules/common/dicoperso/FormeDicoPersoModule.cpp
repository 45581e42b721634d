/*
 * Works out, once at construction, the lexicon category and trait bits of a found word, so that
 * later reads are plain field accesses. The category comes from the entry alone, while the traits
 * come from one inflected form, either passed in or looked up by text.
 */
#include "modules/common/dicoperso/FormeDicoPersoModule.h"

#include "libcorekit/settings/DLocale.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"

namespace modules {

namespace {

// Type 4 gives plural and feminine in French but plural alone in any other language; an unlisted
// type gives no traits.
uint32_t TraitsSelonType(uint8_t type, eLangue langue)
{
    using namespace lexique::traits;
    bool const genre = langue == eLangue::Francais;
    switch (type) {
    case 1:
        return kSingulier | (genre ? kMasculin : 0);
    case 2:
        return kPluriel | (genre ? kMasculin : 0);
    case 3:
        return kSingulier | (genre ? kFeminin : 0);
    case 4:
        return kPluriel | (genre ? kFeminin : 0);
    default:
        return 0;
    }
}

} // namespace

FormeDicoPersoModule::FormeDicoPersoModule(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso const> entree_,
                                           nbk::ChaineN forme_, eLangue langue_,
                                           rdico::InfoFormeFlechieDicoPerso const *flexion)
    : rdico::FormeDicoPerso(entree_, forme_, langue_),
      categorie(CategorieSelonCategDicoPerso(entree_ ? entree_->Categ() : 0))
{
    // The first form with the same text wins, so for a French noun spelled alike in types 1 and 2
    // the singular is kept if it is listed first. Without an entry or a match, traits stays 0.
    if (flexion == nullptr && entree_)
        for (rdico::InfoFormeFlechieDicoPerso const &f : entree_->FormesFlechies())
            if (f.Forme() == forme_) {
                flexion = &f;
                break;
            }
    if (flexion != nullptr)
        traits = TraitsSelonType(flexion->Type(), langue_);
}

lexique::Categorie FormeDicoPersoModule::CategorieSelonCategDicoPerso(uint32_t categ)
{
    using lexique::Categorie;
    // Category 5 has no case here, so it becomes Autre, as does the 0 used when there is no entry.
    switch (categ) {
    case 1:
        return Categorie::Nom;
    case 2:
        return Categorie::Adjectif;
    case 3:
        return Categorie::Interjection;
    case 4:
        return Categorie::Adverbe;
    case 6:
        return Categorie::NomPropre;
    case 7:
        return Categorie::Abreviation;
    case 8:
        return Categorie::Verbe;
    default:
        return Categorie::Autre;
    }
}

} // namespace modules
