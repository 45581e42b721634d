/*
 * Builds the word records behind a page's headword and its links, and installs one as the headword
 * of a generator. The base constructor stores the spellings and categories; the link version adds
 * identifiers, affixes and keys, taken from separate values, from a word result, or from spellings
 * with an optional result. MetsVedette then copies the record's fragment and keys into the
 * generator beside the record itself, so these members describe the same word.
 */
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"

ouvrage::MotHomographe::MotHomographe(eLangue langue, UniChaine graphie, UniChaine graphieSansAffixe,
                                      UniChaine graphieSansHTML, UniChaine fCanonSansHTML,
                                      UniChaine categCourte, UniChaine categLongue, bool dicoPerso,
                                      bool motInconnu)
    : langue(langue), graphie(std::move(graphie)), graphieSansAffixe(std::move(graphieSansAffixe)),
      graphieSansHTML(std::move(graphieSansHTML)), fCanonSansHTML(std::move(fCanonSansHTML)),
      categCourte(std::move(categCourte)), categLongue(std::move(categLongue)), dicoPerso(dicoPerso),
      motInconnu(motInconnu)
{
    // The short category sits next to the headword in the header: never a line
    // break inside it. Most have no space, and are kept as they came.
    if (this->categCourte.Texte().find(u' ') != std::u16string::npos) {
        // The this-> is needed: the parameter of the same name hides the member and has already
        // been moved from.
        std::u16string texte = this->categCourte.Texte();
        // One character replaces one, so the length stays the same: "n. m." keeps five characters,
        // with U+00A0 at the third.
        std::replace(texte.begin(), texte.end(), u' ', u'\u00A0');
        this->categCourte = UniChaine(texte);
    }
}

ouvrage::MotHomographe::~MotHomographe() = default;

// The base part is initialised first, so it copies the affixes and spellings, and only afterwards
// are prefixe and suffixe moved into their members; moving them earlier would leave those empty or
// unspecified. The canonical form without HTML is assembled here: prefix "se " and spelling
// "laver" give "se laver", and with no affix it is the spelling alone.
ouvrage::MotHomographePourLien::MotHomographePourLien(
    eLangue langue, nbk::ChaineN identDico, int32_t noMot, int32_t noCateg, UniChaine formeIdentifiant,
    UniChaine graphieSansAffixe, UniChaine graphieSansHTML, UniChaine fCanonHTML, UniChaine prefixe,
    UniChaine suffixe, UniChaine categCourte, UniChaine categLongue, bool dicoPerso, int32_t noMotParent,
    nbk::ListeC<unsigned char> const &nosFlexions, bool motInconnu, UniChaine clePrimaireMot,
    UniChaine clePrimaireMotFlexion, bool afficheEnEntree)
    : MotHomographe(langue, std::move(fCanonHTML), graphieSansAffixe, graphieSansHTML,
                    prefixe.EstVide() && suffixe.EstVide() ? graphieSansHTML : prefixe + graphieSansHTML + suffixe,
                    std::move(categCourte), std::move(categLongue), dicoPerso,
                    motInconnu),
      identDico(std::move(identDico)), noMot(noMot), noCateg(noCateg), formeIdentifiant(std::move(formeIdentifiant)),
      prefixe(std::move(prefixe)), suffixe(std::move(suffixe)), noMotParent(noMotParent), nosFlexions(nosFlexions),
      clePrimaireMot(std::move(clePrimaireMot)), clePrimaireMotFlexion(std::move(clePrimaireMotFlexion)),
      afficheEnEntree(afficheEnEntree)
{
}

namespace {

// The auxiliary string is the engine's word results' own; other results have none.
UniChaine ChaineAuxiliaire(InterfaceRovavo_MotResultat const &mot)
{
    // The cast works on a pointer so that another kind of result gives null, hence an empty
    // string; a reference cast would throw.
    auto const *impl = dynamic_cast<MotResultatImpl const *>(&mot);
    return impl ? impl->ChaineAuxiliaire() : UniChaine();
}

} // namespace

// Delegates to the constructor above, passing the spelling without affixes twice, as the affixes
// travel separately and are joined there. A null interface is accepted and only leaves the long
// category empty. The fragment is assigned in the body because a delegating constructor can't
// initialise members itself.
ouvrage::MotHomographePourLien::MotHomographePourLien(InterfaceRovavo *interface,
                                                      InterfaceRovavo_MotResultat const &mot,
                                                      int32_t noMotParent)
    : MotHomographePourLien(mot.DonneLangue(), mot.IdentDico(), mot.NoMot(), mot.NoCateg(), ChaineAuxiliaire(mot),
                            mot.ChaineMotSansAffixes(), mot.ChaineMotSansAffixes(), mot.FormeCanoniqueHTML(),
                            mot.Prefixe(), mot.Suffixe(), mot.ChaineCateg(),
                            interface ? interface->DonneCategLongueMot(&mot, true, false, false) : UniChaine(),
                            mot.VientDeDicoPerso(), noMotParent, mot.NosFlexions(), false,
                            mot.DonneClePrimaire(kClePrimaireMot), mot.DonneClePrimaire(kClePrimaireFormeFlechie),
                            mot.EstAffichayEnEntreeAuxDicos())
{
    // The links to the word carry the result's own fragment, which its lexical
    // interface reads back to the same word.
    fragmentEncoday = mot.DonneFragmentEncoday(false);
}

// A null mot is allowed and marks the word as unknown. Both categories stay empty even with a
// result, and graphieSansHTML also serves as the spelling without affixes. Affixes, inflection
// numbers and the fragment are not filled in here.
ouvrage::MotHomographePourLien::MotHomographePourLien(InterfaceRovavo_MotResultat const *mot,
                                                      eLangue langue, UniChaine graphie,
                                                      UniChaine graphieSansHTML,
                                                      UniChaine fCanonSansHTML)
    : MotHomographe(langue, std::move(graphie), graphieSansHTML, graphieSansHTML, std::move(fCanonSansHTML),
                    UniChaine(), UniChaine(), mot && mot->VientDeDicoPerso(), mot == nullptr)
{
    // Without a result there are no identifiers or keys to copy, so this step is skipped.
    if (mot) {
        identDico = mot->IdentDico();
        noMot = mot->NoMot();
        noCateg = mot->NoCateg();
        clePrimaireMot = mot->DonneClePrimaire(kClePrimaireMot);
        clePrimaireMotFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
    }
}

// The cast selects the overload taking a non-const context; without it this constructor would
// delegate to itself.
XMLGenerateurOuvrageImpl::XMLGenerateurOuvrageImpl(ContextePerso const &contexte)
    : XMLGenerateurOuvrageImpl(const_cast<ContextePerso &>(contexte))
{
}

XMLGenerateurOuvrageImpl::XMLGenerateurOuvrageImpl(ContextePerso &contexte, InterfaceRovavoImpl *interface,
                                                   MotResultatImpl const *mot)
    : XMLGenerateurOuvrageImpl(contexte)
{
    // A null mot leaves the headword unset. Otherwise the word gets parent number 0 and is
    // installed uncensored.
    if (mot)
        MetsVedette(MotHomographePourLien(interface, *mot, 0), false);
}

// Changes the headword's members together; assigning one of them elsewhere would let the keys and
// the record disagree.
void XMLGenerateurOuvrageImpl::MetsVedette(MotHomographePourLien vedette, bool censure)
{
    fragmentVedette = vedette.FragmentEncoday();
    clePrimaireVedette = vedette.ClePrimaireMot();
    clePrimaireFlexionVedette = vedette.ClePrimaireMotFlexion();
    motHomographe = vedette;
    // The move comes after the reads and the copy into motHomographe, since vedette's contents
    // can't be relied on afterwards.
    vedetteLien = std::move(vedette);
    vedetteCensuree = censure;
}
