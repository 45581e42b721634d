// The translations of a word into the other language: the precompiled lists of
// the language modules, the entries of personal dictionaries, the translation
// records of the word's senses; the reverse look-up (the words a word translates)
// and the words that translate a word combination.

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/lexical/RecherchePropositions.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/ServicesTraduction.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/lexical/ClassementTraductions_p.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/persodicts/DicoAvecInfoFormeDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/ResultatAyantCommeTraduction.h"
#include "libparlance/types/ValeursDictionnaire.h"

namespace {

using Mots = std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>;

bool FiltrageActif(InterfaceRovavo const &interface)
{
    return interface.DonnePrefs().DonneNiveauFiltrage() == 1;
}

bool EstInterrompu(std::atomic<bool> const *interruption)
{
    return interruption && interruption->load();
}

// Keeps a word result that exists and is not empty.
void AjouteSiNonVide(Mots &mots, InterfaceRovavo_MotResultat *mot)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> garde(mot);
    if (garde && !garde->EstVide())
        mots.push_back(std::move(garde));
}

// The translations a personal-dictionary entry holds for its word, rebuilt from
// their encoded fragments.
void AjouteTraductionsDicoPerso(InterfaceRovavo_MotResultat const &mot, InterfaceRovavo &interface, Mots &mots)
{
    rdico::InterfaceRechercheDico *recherche =
        interface.DonneGestionnaireRechercheDico().ProxyRechercheDicoIdent(mot.IdentDico());
    auto const *dico = dynamic_cast<rdico::DicoAvecInfoFormeDicoPerso const *>(recherche);
    if (dico == nullptr)
        return;
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> fiche;
    dico->InfoFormeCanoniqueDicoPersoPourInfoForme(static_cast<unsigned int>(mot.NoMot()), fiche);
    if (!fiche)
        return;
    for (IdentificateurMotUniversel const &traduction : fiche->Traductions())
        AjouteSiNonVide(mots, interface.MotResultatAvecFragmentEncoday(traduction.FragmentEncoday(), nullptr, false,
                                                                       true));
}

} // namespace

Mots ClasseTraductions(Mots cibles)
{
    std::erase_if(cibles, [](auto const &mot) { return !mot; });
    std::map<int32_t, uint16_t> nombres;
    for (auto const &mot : cibles)
        ++nombres[mot->NoMotRepresentant()];
    std::vector<TraductionDecomptee> decomptees;
    decomptees.reserve(cibles.size());
    for (auto const &mot : cibles)
        decomptees.push_back({mot.get(), nombres[mot->NoMotRepresentant()]});
    std::sort(decomptees.begin(), decomptees.end(), TriTraductions());

    // Two targets named as often can interleave their records (a variant more
    // frequent than the other target, one less): the first of each
    // representative number is kept wherever the others stand, so that no
    // target is offered twice.
    std::map<InterfaceRovavo_MotResultat const *, std::size_t> positions;
    for (std::size_t i = 0; i < cibles.size(); ++i)
        positions[cibles[i].get()] = i;
    std::unordered_set<int32_t> vus;
    Mots traductions;
    for (TraductionDecomptee const &d : decomptees)
        if (vus.insert(d.mot->NoMotRepresentant()).second)
            traductions.push_back(std::move(cibles[positions[d.mot]]));
    return traductions;
}

bool MotResultatImpl::EstLangueEtInterfaceRovavoValide(eLangue langue, InterfaceRovavo *interface) const
{
    if (langue == eLangue::Invalide || langue == eLangue::Autre || langue == DonneLangue())
        return false;
    if (interface == nullptr || DonneModuleDeLangue(DonneLangue()) == nullptr)
        return false;
    auto *impl = dynamic_cast<InterfaceRovavoImpl *>(interface);
    return impl && impl->DonneInterfaceRovavoPourLangue(langue) != nullptr;
}

Mots MotResultatImpl::TraductionsPrecompiles(eLangue langue, InterfaceRovavo *interface) const
{
    Mots mots;
    auto *impl = dynamic_cast<InterfaceRovavoImpl *>(interface);
    if (infoForme && infoForme->EstFormeDicoPerso() && impl) {
        // A word the user added: its translations are the words it translates,
        // whatever their language, then those its entry names.
        mots = impl->DonneMotsAyantCommeTraduction({IdentDico(), static_cast<unsigned int>(NoMotRepresentant())},
                                                   false, nullptr);
        AjouteTraductionsDicoPerso(*this, *impl, mots);
        return mots;
    }
    if (!EstLangueEtInterfaceRovavoValide(langue, interface) || impl == nullptr)
        return mots;
    LibparlanceAbs *module = DonneModuleDeLangue(DonneLangue());
    if (module == nullptr)
        return mots;
    nbk::ListeT<TraductionPrecompilee> entrees;
    module->DonneServicesTraduction().DonneTraductionsPrecompilees(entrees, static_cast<uint32_t>(NoMot()), langue);
    for (TraductionPrecompilee const &entree : entrees) {
        // The level may change while the list is read: it is asked each time.
        if (entree.EstCensuree() && FiltrageActif(*impl))
            continue;
        AjouteSiNonVide(mots, impl->DonneMotResultatPourNoMot(static_cast<int>(entree.noMotCible), langue, true, true));
    }
    return mots;
}

std::vector<UniChaine> MotResultatImpl::DonneChainesTraduction(eLangue langue) const
{
    std::vector<UniChaine> chaines;
    for (auto const &traduction : StructureTraductions(langue))
        chaines.emplace_back(traduction->PreteForme());
    return chaines;
}

Mots MotResultatImpl::Traductions(eLangue langue, InterfaceRovavo *interface) const
{
    Mots precompilees = TraductionsPrecompiles(langue, interface);
    if (!precompilees.empty())
        return precompilees;
    if (!EstLangueEtInterfaceRovavoValide(langue, interface) || FiltrageActif(*interface))
        return {};
    auto *impl = dynamic_cast<InterfaceRovavoImpl *>(interface);
    return ClasseTraductions(StructureTraduction::MotResultat(StructureTraductions(langue), *impl));
}

bool MotResultatImpl::EstUneTraductionDe(InterfaceRovavo_MotResultat *autre, InterfaceRovavo *interface) const
{
    if (autre == nullptr)
        return false;
    Mots const traductions = autre->Traductions(DonneLangue(), interface);
    return std::any_of(traductions.begin(), traductions.end(),
                       [&](auto const &t) { return t && t->NoMot() == NoMot(); });
}

nbk::ListeT<rdico::ResultatAyantCommeTraduction>
InterfaceRovavoImpl::DonneInfosAyantCommeTraduction(ContextePerso const &contexte, CleTraduction const &cle,
                                                    bool persoSeulement, std::atomic<bool> *interruption)
{
    constexpr uint32_t kFrancaisEtAnglais = 6;
    nbk::ListeT<rdico::ResultatAyantCommeTraduction> resultats;
    // The manager's lock is held only while the list is made; the searches
    // run after it is released.
    nbk::ListeT<rdico::InterfaceRechercheDico *> const dicos =
        contexte.DonneGestionnaireRechercheDico().RecherchesDicos(kFrancaisEtAnglais, persoSeulement ? 3u : 0u);
    DelegueInterruptionRechercheSelonBooleen delegue(interruption);
    std::vector<nbk::ListeT<rdico::ResultatAyantCommeTraduction>> parDico(dicos.Taille());
    std::size_t i = 0;
    for (rdico::InterfaceRechercheDico *dico : dicos) {
        if (dico)
            dico->DonneMotsAyantCommeTraduction(cle, parDico[i], &delegue);
        ++i;
    }
    for (auto const &liste : parDico)
        for (rdico::ResultatAyantCommeTraduction const &element : liste) {
            resultats.Ajoute(element);
            if (EstInterrompu(interruption))
                return resultats;
        }
    return resultats;
}

Mots InterfaceRovavoImpl::DonneMotsAyantCommeTraduction(CleTraduction const &cle, bool persoSeulement,
                                                        std::atomic<bool> *interruption)
{
    nbk::ListeT<rdico::ResultatAyantCommeTraduction> const infos =
        DonneInfosAyantCommeTraduction(DonneContextePerso(), cle, persoSeulement, interruption);
    Mots mots;
    if (EstInterrompu(interruption))
        return mots;
    for (rdico::ResultatAyantCommeTraduction const &info : infos) {
        if (InterfaceRovavo_MotResultat *mot = CreeMotResultatPourForme(info.forme, 0, nbk::kChaineNNulle))
            mots.emplace_back(mot);
        if (EstInterrompu(interruption))
            return mots;
    }
    return mots;
}

