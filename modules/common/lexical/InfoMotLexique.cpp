#include "modules/common/lexical/InfoMotLexique.h"

#include "libparlance/types/IdMot.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace modules {

InfoMotLexique::InfoMotLexique(eLangue langue_, lexique::Lexique::Lecture const &lecture)
    : langue(langue_), noForme(lecture.noForme), noLemme(lecture.noLemme), categorie(lecture.categorie),
      traits(lecture.traits), region(lecture.region), classeFrequence(lecture.classeFrequence)
{
}

InfoMotLexique::InfoMotLexique(eLangue langue_, recherche::FormeDicoLexique const &forme)
    : langue(langue_), noForme(forme.DonneNoMot()), noLemme(forme.NoLemme()), categorie(forme.Categorie()),
      traits(forme.Traits()), region(forme.Region()), classeFrequence(forme.ClasseFrequence())
{
}

nbk::ChaineN InfoMotLexique::IdentDico(eLangue langue)
{
    return nbk::ChaineN(langue == eLangue::Francais ? u"FR" : u"EN");
}

void InfoMotLexique::DonneIdentDicoEtNoMot(IdMot &id, bool) const
{
    id = IdMot(IdentDico(langue), static_cast<int32_t>(noForme));
}

// A reading carries several features, each an inflection number of its own
// (feature bit k is number k + 1): no single code stands for them all, so the
// word result keeps the whole list.
uint16_t InfoMotLexique::DonneNoFlexion(bool) const
{
    return 0;
}

bool InfoMotLexique::EstEgal(InfoMotImpl const &autre) const
{
    auto const *a = dynamic_cast<InfoMotLexique const *>(&autre);
    return a != nullptr && a->langue == langue && a->noForme == noForme && a->noLemme == noLemme &&
           a->categorie == categorie && a->traits == traits && a->region == region;
}

InfoMotImpl *InfoMotLexique::Clone(Tas *tas) const
{
    return new (tas) InfoMotLexique(*this);
}

uint64_t InfoMotLexique::MemRequise() const
{
    // Arena allocations are rounded up to 8 bytes.
    return (sizeof(InfoMotLexique) + 7) & ~uint64_t(7);
}

int InfoMotLexique::DonneClasse() const
{
    switch (categorie) {
    case lexique::Categorie::Nom:
        return 2;
    case lexique::Categorie::Adjectif:
        return 3;
    case lexique::Categorie::Verbe:
    case lexique::Categorie::Auxiliaire:
        return 4;
    default:
        return 0;
    }
}

} // namespace modules
