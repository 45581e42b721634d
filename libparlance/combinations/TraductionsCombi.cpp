// The translations of a word combination: the combination's stored translations
// made into displayed translations, and the words a displayed translation names.

#include <algorithm>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/combinations/TraductionCombiAfficheeImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/IdentificationMots.h"

TraductionCombiAffichee::~TraductionCombiAffichee() = default;

// The parameters hide the members of the same name, so the initialisers move from the parameters.
// After that texte and contexte name moved-from strings, which matters to code added in the body.
TraductionCombiAfficheeImpl::TraductionCombiAfficheeImpl(nbk::ChaineN texte, nbk::ChaineN contexte, int32_t numero,
                                                         bool estMot, bool drapeau2, int32_t langue,
                                                         int32_t langueSource)
    : texte(std::move(texte)), contexte(std::move(contexte)), numero(numero), estMot(estMot), drapeau2(drapeau2),
      langue(langue), langueSource(langueSource)
{
}

TraductionCombiAfficheeImpl::~TraductionCombiAfficheeImpl() = default;

bool TraductionCombiAfficheeImpl::DonneCible(bool &estMotCible, int32_t &numeroCible) const
{
    if (numero == 0)
        return false;
    estMotCible = estMot;
    numeroCible = numero;
    return true;
}

// Delegates to the constructor above. The combination's language, langueCombi, becomes the source
// language, and both languages are stored as plain int32_t.
TraductionCombiAfficheeImpl::TraductionCombiAfficheeImpl(TraductionCombi const &traduction)
    : TraductionCombiAfficheeImpl(traduction.texte, traduction.contexte, traduction.numero, traduction.estMot,
                                  traduction.drapeau2, static_cast<int32_t>(traduction.langue),
                                  static_cast<int32_t>(traduction.langueCombi))
{
}

eLangue TraductionCombiAfficheeImpl::DonneLangue() const
{
    // eLangue has int32_t as its underlying type, so the cast back loses nothing.
    return static_cast<eLangue>(langue);
}

eLangue TraductionCombiAfficheeImpl::DonneLangueSource() const
{
    return static_cast<eLangue>(langueSource);
}

namespace {

// The word result of a word number in a language, numbered as the position of
// the word among the target's words; null when the module has none.
std::unique_ptr<InterfaceRovavo_MotResultat> MotNumerote(InterfaceRovavoImpl &interface, int32_t noMot,
                                                         eLangue langue, int16_t position)
{
    // The unique_ptr takes ownership of the result at once. The cast gives null for a missing word
    // as well as for another implementation, so the start is set only on a MotResultatImpl and a
    // null result passes through unchanged.
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(interface.DonneMotResultatPourNoMot(noMot, langue, true, true));
    if (auto *impl = dynamic_cast<MotResultatImpl *>(mot.get()))
        impl->MetsDebut(position);
    return mot;
}

} // namespace

// Finds the words in one of three ways: by identifying them in the text when numero is 0, by a
// single lookup when the target is a word, or by reading the word numbers of the target
// combination. A missing interface, controller or combination gives an empty list, not an error.
std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
TraductionCombiAfficheeImpl::DonneMotsResultats(InterfaceRovavoImpl *interface) const
{
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    if (interface == nullptr)
        return mots;
    eLangue const langueCible = DonneLangue();
    // This case comes before the switch to the target language's interface, so it works with the
    // personal context of the interface passed in and does not need the other one.
    if (numero == 0) {
        libparlance::IdentifieMotsDansContextePourRechercheMultimot(interface->DonneContextePerso(), DonneTexte(),
                                                                   langueCible, mots);
        return mots;
    }
    // The numbers belong to the translation's language, so the lookups below go through that
    // language's interface and not through the caller's.
    auto *cible = dynamic_cast<InterfaceRovavoImpl *>(interface->DonneInterfaceRovavoPourLangue(langueCible));
    if (cible == nullptr)
        return mots;
    if (estMot) {
        if (auto mot = MotNumerote(*cible, numero, langueCible, 1))
            mots.push_back(std::move(mot));
        return mots;
    }
    CtrlCombi const *ctrl = cible->DonneCtrlCombi(langueCible);
    std::unique_ptr<Combi> const combi = ctrl ? ctrl->DonneCombi(*cible, numero) : nullptr;
    if (!combi)
        return mots;
    // The position moves on only when a word is found, so the starts have no gaps: with numbers
    // 10, 11 and 12 and no result for 11, word 10 starts at 1 and word 12 at 2.
    int16_t position = 1;
    for (int32_t const noMot : combi->DonneLesNosMot())
        if (auto mot = MotNumerote(*cible, noMot, langueCible, position)) {
            mots.push_back(std::move(mot));
            ++position;
        }
    return mots;
}

std::vector<std::unique_ptr<TraductionCombiAfficheeImpl>>
TraductionCombiAfficheeImpl::DonneTraductionsAfficheesCombi(InterfaceRovavoImpl &interface,
                                                            InterfaceRovavo_MotResultat *mot, int32_t noCombi)
{
    std::vector<std::unique_ptr<TraductionCombiAfficheeImpl>> affichees;
    if (mot == nullptr)
        return affichees;
    // The controller is chosen by the language of the word, not by that of the translations, and
    // noCombi is looked up together with the word.
    CtrlCombi const *ctrl = interface.DonneCtrlCombi(mot->DonneLangue());
    std::unique_ptr<Combi> const combi = ctrl ? ctrl->DonneCombiPourMot(interface, noCombi, mot) : nullptr;
    if (!combi)
        return affichees;
    // The list is local and filled by the combination; each entry becomes a separate displayed
    // object that the caller owns, in the same order.
    nbk::ListeT<TraductionCombi> traductions;
    combi->DonneTraductions(interface.DonneContextePerso(), traductions);
    affichees.reserve(traductions.Taille());
    for (TraductionCombi const &traduction : traductions)
        affichees.push_back(std::make_unique<TraductionCombiAfficheeImpl>(traduction));
    return affichees;
}

std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
TraductionCombiAffichee::MotResultatPourTraductions(std::vector<TraductionCombiAffichee *> const &traductions,
                                                    InterfaceRovavo *interface)
{
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    // A null interface, or one of another class, becomes null here; TraductionCombiAfficheeImpl
    // then answers with no words. Null translations are skipped. Starts are not renumbered across
    // translations, so two translations of two words each give 1, 2, 1, 2.
    auto *impl = dynamic_cast<InterfaceRovavoImpl *>(interface);
    for (TraductionCombiAffichee const *traduction : traductions)
        if (traduction)
            for (auto &mot : traduction->DonneMotsResultats(impl))
                mots.push_back(std::move(mot));
    return mots;
}

std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>
TraductionCombiAffichee::MotResultatsUniquesPourTraductions(std::vector<TraductionCombiAffichee *> const &traductions,
                                                            InterfaceRovavo *interface)
{
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> uniques;
    // The first of several equivalent words is kept, in the original order and with the start it
    // had: A, B and a second A give A, B. A word is moved only after it has been compared with all
    // those kept, and the rejected ones are destroyed with the temporary list.
    for (auto &mot : MotResultatPourTraductions(traductions, interface))
        if (std::none_of(uniques.begin(), uniques.end(),
                         [&mot](auto const &garde) { return garde->MotEquivalent(mot.get()); }))
            uniques.push_back(std::move(mot));
    return uniques;
}
