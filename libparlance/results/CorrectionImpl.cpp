/*
 * Records what a correction changes in a word and the blanks around it, then applies it to strings
 * the caller supplies. The Prends methods store values and, for most, raise the attribute bits
 * that everything else tests: classification, comparison, merging and application. Strings are
 * held as bare pointers until Clone copies them into a heap. To apply several corrections to one
 * word, they are first sorted by type, and each then works on the text the one before it left.
 */
#include "libparlance/results/CorrectionImpl.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/text/TestsCaracteres.h"

namespace {

constexpr uint32_t kPonctuationFinale =
    CorrectionImpl::kPoint | CorrectionImpl::kExclamation | CorrectionImpl::kInterrogation;

UniChaine Blancs(int32_t nombre, uint8_t type)
{
    return UniChaine(chaineling::ChainePourBlancs(nombre, CorrectionImpl::CarBlanc(type)));
}

// A null string equals only another null, so it differs from "". The test also keeps null out of
// string_view, which can't be built from it.
bool MemesOctets(char const *a, char const *b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::string_view(a) == std::string_view(b);
}

} // namespace

CorrectionImpl::~CorrectionImpl() = default;

// Every type other than 1 and 2, 0 included, gives the ordinary space.
char16_t CorrectionImpl::CarBlanc(uint8_t type)
{
    switch (type) {
    case 1: return u'\u00A0';
    case 2: return ReglagesLing::kEspaceFineInsecable;
    default: return u' ';
    }
}

// The first match wins, so a correction with several attributes takes the type tested earliest.
// kDiff3 has to come before kSousChaine, because PrendsSousChaineARemplacer sets both. The result
// is also the sort key of AppliqueCorrections.
CorrectionImpl::eTypeDeCorrection CorrectionImpl::TypeDeCorrection() const
{
    if (attributs.Possede(kChaine))
        return kTypeChaine;
    if (attributs.Possede(kDiff3))
        return kTypeDiff3;
    if (attributs.PossedeUn(kApostrophe | kLigatureOE | kLigatureAE | kSousChaine))
        return kTypeSousChaine;
    if (attributs.PossedeUn(kRetireVirgule | kAjouteVirgule | kPonctuationFinale))
        return kTypePonctuation;
    if (attributs.PossedeUn(kEspacesPrec | kEspacesSuiv))
        return kTypeEspaces;
    return kTypeAucun;
}

// Keeps the pointer, not the bytes: the string must outlive this object, or its use until Clone.
void CorrectionImpl::PrendsChaine(char const *nouvelle)
{
    graphie = nouvelle;
    attributs.Ajoute(kChaine);
}

// Shares graphie with PrendsChaine, so the later call decides the new text. Attributes only
// accumulate: if kChaine is already set, AppliqueCorrection replaces the whole word and never
// looks at the substring.
void CorrectionImpl::PrendsSousChaineARemplacer(char const *remplacee, char const *nouvelle, bool diff3)
{
    sousChaine = remplacee;
    graphie = nouvelle;
    attributs.Ajoute(kSousChaine);
    if (diff3)
        attributs.Ajoute(kDiff3);
}

void CorrectionImpl::PrendsEspacesPrec(int32_t nombre, eTypeEspace type)
{
    nbBlancsPrec = nombre;
    typeEspacePrec = static_cast<uint8_t>(type);
    attributs.Ajoute(kEspacesPrec);
}

void CorrectionImpl::PrendsEspacesSuiv(int32_t nombre, eTypeEspace type)
{
    PrendsEspacesDevantPonct(nombre, type);
    attributs.Ajoute(kEspacesSuiv);
}

// Sets the count and type without raising kEspacesSuiv, so the blanks after the word stay as they
// are. The values then serve only before an added "!" or "?".
void CorrectionImpl::PrendsEspacesDevantPonct(int32_t nombre, eTypeEspace type)
{
    nbBlancsSuiv = nombre;
    typeEspaceSuiv = static_cast<uint8_t>(type);
}

eTypeEspace CorrectionImpl::TypeEspacePrec() const
{
    return static_cast<eTypeEspace>(typeEspacePrec);
}

eTypeEspace CorrectionImpl::TypeEspaceSuiv() const
{
    return static_cast<eTypeEspace>(typeEspaceSuiv);
}

nbk::ChaineN CorrectionImpl::DonneGraphie() const
{
    return graphie == nullptr ? nbk::ChaineN() : nbk::ChaineN(graphie, nbk::ChaineN::kCodageUTF8);
}

nbk::ChaineN CorrectionImpl::DonneSousChaine() const
{
    return sousChaine == nullptr ? nbk::ChaineN() : nbk::ChaineN(sousChaine, nbk::ChaineN::kCodageUTF8);
}

bool CorrectionImpl::EstEgale(CorrectionImpl const &autre, bool strict) const
{
    // Unless strict, two corrections that differ only in these two bits count as equal.
    uint32_t const ignores = strict ? 0u : uint32_t(kJusteGraphieOrig | kJusteGraphieCorr);
    if ((attributs.DonneValeur() & ~ignores) != (autre.attributs.DonneValeur() & ~ignores))
        return false;
    // The attributes are known to match by now, so testing this side's is enough. Counts and types
    // left over from an unset attribute are not compared.
    if (CorrigeEspacesPrec() && (nbBlancsPrec != autre.nbBlancsPrec || typeEspacePrec != autre.typeEspacePrec))
        return false;
    if (CorrigeEspacesSuiv() && (nbBlancsSuiv != autre.nbBlancsSuiv || typeEspaceSuiv != autre.typeEspaceSuiv))
        return false;
    if (attributs.PossedeUn(kChaine | kSousChaine) && !MemesOctets(graphie, autre.graphie))
        return false;
    return !CorrigeSousChaine() || MemesOctets(sousChaine, autre.sousChaine);
}

// The member copy still points at the original's strings, so each non-null one is duplicated in
// the heap, making the clone independent of the original's buffers.
CorrectionImpl *CorrectionImpl::Clone(Tas *tas) const
{
    auto *copie = new (tas) CorrectionImpl(*this);
    if (graphie != nullptr)
        copie->graphie = tas->MetsChaine(graphie);
    if (sousChaine != nullptr)
        copie->sousChaine = tas->MetsChaine(sousChaine);
    return copie;
}

// Adds up what Clone takes from the heap, so a string added to one must be added to the other.
uint64_t CorrectionImpl::MemRequise() const
{
    return Tas::AjusteTaille(sizeof(CorrectionImpl)) + Tas::MemRequisePourChaine(graphie) +
           Tas::MemRequisePourChaine(sousChaine);
}

// A whole-word replacement always answers yes. Otherwise changes at the word's end count unless
// fin is set, and blanks before it count unless debut is set: with kEspacesPrec alone, debut false
// gives true and debut true gives false.
bool CorrectionImpl::FusionImpliqueRemplacementChaine(bool debut, bool fin) const
{
    if (attributs.Possede(kChaine))
        return true;
    if (!fin && attributs.PossedeUn(kEspacesSuiv | kRetireVirgule | kAjouteVirgule | kPonctuationFinale))
        return true;
    if (debut)
        return false;
    return attributs.Possede(kEspacesPrec);
}

void CorrectionImpl::AppliqueCorrection(ContextePerso const &, UniChaine &mot, UniChaine &blancsAvant,
                                        UniChaine &blancsApres) const
{
    AppliqueCorrection(mot, blancsAvant, blancsApres);
}

// The steps run in a fixed order, each on the word the previous one left: replacement, comma,
// final punctuation, apostrophe, ligatures. The typographic steps therefore also reach the text
// that the replacement brought in.
void CorrectionImpl::AppliqueCorrection(UniChaine &mot, UniChaine &blancsAvant, UniChaine &blancsApres) const
{
    if (attributs.Possede(kChaine)) {
        mot = UniChaine(DonneGraphie());
    } else if (attributs.Possede(kSousChaine)) {
        UniChaine const ancienne(sousChaine == nullptr ? "" : sousChaine, UniChaine::kCodageUTF8);
        UniChaine const nouvelle(DonneGraphie());
        // A merge keeps what the word's own spelling changed in it (a capital,
        // an elision) and ends the correction there.
        if (attributs.Possede(kDiff3) && mot.AppliqueDiff3(ancienne, nouvelle))
            return;
        mot.Remplace(ancienne, nouvelle);
    }
    // Taking the comma off "mot ," leaves "mot " with a blank at its end, hence the cleaning that
    // follows.
    if (attributs.Possede(kRetireVirgule) && mot.DernierCar() == u',') {
        mot.EnleveFin(1);
        mot.NettoieBlancs();
    }
    if (attributs.Possede(kAjouteVirgule) && mot.DernierCar() != u',')
        mot.AjouteFin(u',');
    // A word that already ends in one of the three marks gets neither a second mark nor blanks. If
    // several bits are set, the full stop wins, then the exclamation mark.
    if (attributs.PossedeUn(kPonctuationFinale)) {
        char16_t const dernier = mot.DernierCar();
        if (dernier != u'.' && dernier != u'!' && dernier != u'?') {
            if (attributs.Possede(kPoint)) {
                mot.AjouteFin(u'.');
            } else {
                // Only "!" and "?" take blanks before them: with a count of 1 and type 1, "Oui"
                // becomes "Oui", a no-break space, then "!".
                if (nbBlancsSuiv > 0)
                    mot.AjouteFin(Blancs(nbBlancsSuiv, typeEspaceSuiv));
                mot.AjouteFin(attributs.Possede(kExclamation) ? u'!' : u'?');
            }
        }
    }
    if (attributs.Possede(kApostrophe))
        mot.NormaliseApostrophe(u'\u2019');
    // Both "OE" and "Oe" give the capital ligature, so "Oeuf" becomes "Œuf".
    if (attributs.Possede(kLigatureOE)) {
        mot.Remplace(UniChaine(u"OE"), UniChaine(u"\u0152"));
        mot.Remplace(UniChaine(u"Oe"), UniChaine(u"\u0152"));
        mot.Remplace(UniChaine(u"oe"), UniChaine(u"\u0153"));
    }
    if (attributs.Possede(kLigatureAE)) {
        mot.Remplace(UniChaine(u"AE"), UniChaine(u"\u00C6"));
        mot.Remplace(UniChaine(u"Ae"), UniChaine(u"\u00C6"));
        mot.Remplace(UniChaine(u"ae"), UniChaine(u"\u00E6"));
    }
    // The blanks are replaced outright, whatever was there; without the attribute the caller's
    // string is left alone.
    if (CorrigeEspacesPrec())
        blancsAvant = Blancs(nbBlancsPrec, typeEspacePrec);
    if (CorrigeEspacesSuiv())
        blancsApres = Blancs(nbBlancsSuiv, typeEspaceSuiv);
}

void CorrectionImpl::AppliqueCorrections(ContextePerso const &, std::set<CorrectionImpl *> const &corrections,
                                         UniChaine &mot, UniChaine &blancsAvant, UniChaine &blancsApres)
{
    AppliqueCorrections(corrections, mot, blancsAvant, blancsApres);
}

// An empty set changes nothing. The set must hold no null, as each element is dereferenced by the
// sort or the loop.
void CorrectionImpl::AppliqueCorrections(std::set<CorrectionImpl *> const &corrections, UniChaine &mot,
                                         UniChaine &blancsAvant, UniChaine &blancsApres)
{
    // A set can't be reordered in place, so the pointers are copied out for sorting.
    std::vector<CorrectionImpl *> ordre(corrections.begin(), corrections.end());
    // Stable, so that corrections of one kind keep the set's (address) order.
    std::stable_sort(ordre.begin(), ordre.end(), [](CorrectionImpl const *a, CorrectionImpl const *b) {
        return a->TypeDeCorrection() < b->TypeDeCorrection();
    });
    for (CorrectionImpl const *c : ordre)
        c->AppliqueCorrection(mot, blancsAvant, blancsApres);
}
