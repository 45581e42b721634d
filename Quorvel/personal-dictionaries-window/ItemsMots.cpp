/*
 * Turns editable entries into word items and gives these their texts, sort key, order and
 * comparisons. CreeItemMot picks the class by kind; the base constructor copies the common fields
 * and the rule class adds its correction. The texts are then built from those copies, some at
 * first request under a run-once guard. Plain text and sort key go through virtual methods, so a
 * subclass that changes its display text changes them as well. ListesEgales relies on the order
 * EstAvant defines.
 */
#include "Quorvel/personal-dictionaries-window/ItemsMots.h"

#include <algorithm>
#include <tuple>

#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/personal-documents/TextesEntrees.h"

namespace CstFenetreDicoPerso {

namespace {

UniChaineFormatee Simple(UniChaine const &texte)
{
    return UniChaineFormatee(texte, UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleAucun,
                             UniChaineFormatee::kTailleNormale);
}

UniChaineFormatee Gris(UniChaine const &texte)
{
    return UniChaineFormatee(texte, UniChaineFormatee::kCouleurGrisBis, UniChaineFormatee::kStyleAucun,
                             UniChaineFormatee::kTailleNormale);
}

// The separator is added even when b is empty, which gives "chat, "; a caller that does not want
// this must test b first, as the rule item does.
UniChaine Virgule(nbk::ChaineN const &a, nbk::ChaineN const &b)
{
    return UniChaine(a) + UniChaine(u", ") + UniChaine(b);
}

int Compare(nbk::ChaineN const &a, nbk::ChaineN const &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

ItemMot::ItemMot(MotModifiable const &mot)
    : nouveau(mot.EstNouveau()), categAbregee(mot.DonneCategAbregee()), categLongue(mot.DonneCategLongue()),
      forme(mot.DonneForme()), noMot(mot.DonneIdEntier()), identDico(mot.DonneIdentDico()),
      masqueLangue(mot.DonneLangues())
{
    std::vector<UniChaine> problemes;
    // An entry that is not new and fails validation gets state 7 whatever its own state. A new one
    // is not validated at all, since the test stops at nouveau. The list of problems is only there
    // for the call.
    etat = nouveau || mot.EstValide(problemes) ? mot.DonneEtat() : 7;
    horsLanguesDisponibles = !nouveau && mot.EstHorsLanguesDisponibles();
    dansLanguesDisponibles = !horsLanguesDisponibles;
}

ItemMot::~ItemMot() = default;

UniChaineFormatee ItemMot::DonneChaine() const
{
    return Simple(UniChaine(forme));
}

// DonneChaine is virtual, so a rule item, which does not override this method, gets its plain text
// from its own coloured text, correction included.
UniChaine ItemMot::DonneChaineNonFormatee() const
{
    return DonneChaine().DonneChaineNonFormatee();
}

UniChaine ItemMot::DonneChaineLongue() const
{
    return Virgule(forme, categLongue);
}

UniChaine ItemMot::DonneCleTri() const
{
    UniChaine cle = DonneChaineNonFormatee();
    cle.Minusculise();
    return cle;
}

UniChaine ItemMot::DonneCodeLangue() const
{
    switch (masqueLangue) {
    case 0:
        return UniChaine();
    case 2:
        return UniChaine(u"FR");
    case 4:
        return UniChaine(u"EN");
    default:
        return UniChaine(u"BL");
    }
}

UniChaine ItemMot::DonneIconeEtat() const
{
    return etat >= 1 && etat <= 7 ? UniChaine(u":/Images/DicoPerso/DicoPersoAlerte.svg") : UniChaine();
}

int ItemMot::DonneRangEtat() const
{
    switch (etat) {
    case 1:
        return 4;
    case 2:
        return 3;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return 5;
    default:
        return 0;
    }
}

// Each criterion decides only when those before it are equal: in one document word 12 comes before
// word 40 whatever their forms. The last one compares ranks, not states, so states 3 and 7 tie
// there, both having rank 5.
bool ItemMot::EstAvant(ItemMot const &a, ItemMot const &b)
{
    if (int const c = Compare(a.identDico, b.identDico))
        return c < 0;
    if (a.noMot != b.noMot)
        return a.noMot < b.noMot;
    if (int const c = Compare(a.forme, b.forme))
        return c < 0;
    if (int const c = Compare(a.categLongue, b.categLongue))
        return c < 0;
    return a.DonneRangEtat() < b.DonneRangEtat();
}

// Compares the short category, whereas ListesEgales compares the long one.
bool ItemMot::EstEgal(ItemMot const &autre) const
{
    return masqueLangue == autre.masqueLangue && horsLanguesDisponibles == autre.horsLanguesDisponibles &&
           etat == autre.etat && noMot == autre.noMot && categAbregee == autre.categAbregee &&
           forme == autre.forme && dansLanguesDisponibles == autre.dansLanguesDisponibles &&
           identDico == autre.identDico;
}

bool ItemMot::ListesEgales(std::vector<std::shared_ptr<ItemMot>> const &a,
                           std::vector<std::shared_ptr<ItemMot>> const &b)
{
    if (a.size() != b.size())
        return false;
    auto const vide = [](std::shared_ptr<ItemMot> const &p) { return !p; };
    // Has to come before the sorts, whose comparison dereferences both pointers.
    if (std::any_of(a.begin(), a.end(), vide) || std::any_of(b.begin(), b.end(), vide))
        return false;
    auto const avant = [](std::shared_ptr<ItemMot> const &x, std::shared_ptr<ItemMot> const &y) {
        return EstAvant(*x, *y);
    };
    // Sorting copies leaves the callers' lists in their order and makes that order irrelevant:
    // words 12, 40 and words 40, 12 of one document compare as equal.
    std::vector<std::shared_ptr<ItemMot>> triA = a, triB = b;
    std::sort(triA.begin(), triA.end(), avant);
    std::sort(triB.begin(), triB.end(), avant);
    for (std::size_t i = 0; i < triA.size(); ++i) {
        ItemMot const &x = *triA[i];
        ItemMot const &y = *triB[i];
        if (x.masqueLangue != y.masqueLangue || x.horsLanguesDisponibles != y.horsLanguesDisponibles ||
            x.etat != y.etat || x.noMot != y.noMot || x.categLongue != y.categLongue || x.forme != y.forme ||
            x.dansLanguesDisponibles != y.dansLanguesDisponibles || x.identDico != y.identDico)
            return false;
    }
    return true;
}

// ---- A dictionary word ----

UniChaineFormatee ItemMotDicoPerso::DonneChaine() const
{
    UniChaineFormatee texte = Simple(UniChaine(forme) + UniChaine(u", "));
    texte += Gris(UniChaine(categAbregee));
    return texte;
}

UniChaine ItemMotDicoPerso::DonneChaineNonFormatee() const
{
    // Several threads may ask for this text at once; the guard lets one fill the mutable member
    // before it is read.
    garde([this] { chaineNonFormatee = Virgule(forme, categAbregee); });
    return chaineNonFormatee;
}

// ---- An alert rule ----

ItemMotDicoAlerte::ItemMotDicoAlerte(MotModifiable const &mot) : ItemMot(mot)
{
    // For an entry of another class the cast gives null, both correction texts stay empty, and
    // DonneChaine shows the alert label.
    auto const *regle = dynamic_cast<MotModifiableDicoAlerte const *>(&mot);
    // A rule without correction shows none.
    if (regle != nullptr && regle->DonneTypeAlerte() != kTypeAlertePersoVerification) {
        formeCorrection = UniChaine(regle->DonneFormeCorrection());
        categCorrection = UniChaine(regle->DonneCategCorrection());
    }
}

UniChaineFormatee ItemMotDicoAlerte::DonneChaine() const
{
    // Built once, then returned from chaine. Form "chat", category "n." and correction "chien"
    // give "chat, n." in plain colour, then the arrow and "chien" in grey; an empty category
    // leaves out its comma.
    garde([this] {
        UniChaineFormatee texte = Simple(categAbregee.EstVide() ? UniChaine(forme) : Virgule(forme, categAbregee));
        if (formeCorrection.EstVide()) {
            static UniChaineFormatee const alerte =
                Gris(UniChaine(textes_entrees::kEspaceCadratinDemi) +
                     textes_entrees::Traduis(textes_entrees::kAlerte));
            texte += alerte;
        } else {
            UniChaine suite = UniChaine(textes_entrees::kFleche) + formeCorrection;
            if (!categCorrection.EstVide())
                suite = suite + UniChaine(u", ") + categCorrection;
            texte += Gris(suite);
        }
        chaine = texte;
    });
    return chaine;
}

void InscrisTypesItemsMots()
{
    qRegisterMetaType<std::shared_ptr<ItemMot>>();
}

} // namespace CstFenetreDicoPerso

// The caller must expect an empty pointer for other kinds; ListesEgales reports a list that holds
// one as unequal.
std::shared_ptr<CstFenetreDicoPerso::ItemMot> CreeItemMot(MotModifiable const &mot, int type)
{
    if (type == 1)
        return std::make_shared<CstFenetreDicoPerso::ItemMotDicoPerso>(mot);
    if (type == 2)
        return std::make_shared<CstFenetreDicoPerso::ItemMotDicoAlerte>(mot);
    return nullptr;
}
