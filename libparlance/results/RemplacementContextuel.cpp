/*
 * Turns the synonyms recorded for a word into ranked replacement proposals for a text, or into a
 * set of word ids. Both uses start from CollecteEntreesSynonymes, which finds the word's record
 * and has Collecte flatten its nested groups and entries into one list, each entry with the marks
 * that apply to it. TrouveRemplacements then inflects each synonym like the word, places it in the
 * text, sorts the candidates and removes repeats. The order of collection matters to the end,
 * because it settles ties in the sort.
 */
#include <algorithm>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/readers/StructuresSynonymes.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/InfoFormeDicoImpl.h"
#include "libparlance/readers/DonneesProximites.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/ValeursLexicales.h"

RemplacementContextuel::Remplacement::Remplacement(UniChaine identificateur, UniChaine::Plage position,
                                                   UniChaine chaine, UniChaine chaineAvecRemplacement,
                                                   UniChaineFormatee marquesXML,
                                                   UniChaineFormatee marquesAbregeesXML, int32_t frequence,
                                                   double proximite, bool epicene)
    : identificateur(std::move(identificateur)), position(position), chaine(std::move(chaine)),
      chaineAvecRemplacement(std::move(chaineAvecRemplacement)), marquesXML(std::move(marquesXML)),
      marquesAbregeesXML(std::move(marquesAbregeesXML)), frequence(frequence), proximite(proximite),
      epicene(epicene)
{
}

namespace {

using EntreeCollectee = RemplacementContextuel::EntreeCollectee;

// Synonyms data is outside data: groups name their sub-groups by number and
// entries nest, so a damaged file could loop or nest without end. The walk
// stops this deep, and never enters a group it is already inside.
constexpr int kProfondeurMax = 32;

// Synonym numbers are later looked up under the word's own dictionary identifier, so the two
// callers stop at once for a word whose identifier is neither of these.
bool EstDicoPrincipal(nbk::ChaineN const &ident)
{
    return ident == rdico::kIdentDicoQuorvelFR || ident == rdico::kIdentDicoQuorvelAN;
}

// Walks the groups of one word and gathers their entries in resultat, which grows from one visit
// to the next. It keeps references to the data and the context, so both must outlive it.
class Collecte {
public:
    Collecte(DonneesSynonymes const &donnees, ContextePerso const &contexte) : donnees(donnees), contexte(contexte) {}

    // The entries of a group of a sense (numero: its number, when it has one)
    // and of its sub-groups.
    void VisiteGroupeDeSens(StructureSynGroupe const &groupe, std::optional<uint32_t> numero)
    {
        // The type is tested only here, for a group reached from a sense; a sub-group is entered
        // whatever its type, as long as it is not excluded.
        if ((groupe.type != 1 && groupe.type != 5) || donnees.GroupeExclu(groupe))
            return;
        // Holds the numbers of the groups on the current path. A starting group without a number
        // cannot be noted, so a loop back to it enters it once more by number before it is
        // stopped.
        std::set<uint32_t> ouverts;
        if (numero)
            ouverts.insert(*numero);
        VisiteGroupe(groupe, ouverts, 0);
    }

    void VisiteSens(StructureSynSens const &sens)
    {
        if (donnees.SensExclu(sens))
            return;
        for (StructureSynSens::InfoGroupeSyn const &info : sens.groupes)
            if (std::shared_ptr<StructureSynGroupe> const groupe = donnees.DonneGroupe(info.numero))
                VisiteGroupeDeSens(*groupe, info.numero);
    }

    std::vector<EntreeCollectee> resultat;

private:
    void VisiteGroupe(StructureSynGroupe const &groupe, std::set<uint32_t> &ouverts, int profondeur)
    {
        // The group's own entries come before those of its sub-groups. Entry nesting is counted
        // from 0 again here, apart from the nesting of groups.
        AjouteEntrees(groupe.synsMarques, groupe.marques, 0, resultat);
        // A group at the depth limit still gives its entries; only its sub-groups are left out.
        if (profondeur >= kProfondeurMax)
            return;
        for (StructureSynSens::InfoGroupeSyn const &info : groupe.groupes) {
            if (!ouverts.insert(info.numero).second)
                continue;
            std::shared_ptr<StructureSynGroupe> const sousGroupe = donnees.DonneGroupe(info.numero);
            if (sousGroupe && !donnees.GroupeExclu(*sousGroupe))
                VisiteGroupe(*sousGroupe, ouverts, profondeur + 1);
            // Taking the number off again limits the check to the current path. If group 1 names 2
            // and 3, and both name 4, then 4 is walked twice; but if 4 names 2, the path 1, 2, 4
            // stops there.
            ouverts.erase(info.numero);
        }
    }

    // The marks an entry carries: below the first level its own follow those of
    // its parents; at the first level an entry with marks of its own keeps them.
    static nbk::ListeC<uint16_t> Marques(StructureSynsMarques const &entree, nbk::ListeC<uint16_t> const &herites,
                                         int profondeur)
    {
        // With inherited marks {3} and own marks {7}, an entry gets {7} at depth 0 and {3, 7} at
        // depth 1. The inherited list is the parent's result, so marks add up from level to level.
        if (profondeur > 0) {
            nbk::ListeC<uint16_t> marques = herites;
            for (uint16_t m : entree.marques)
                marques.Ajoute(m);
            return marques;
        }
        return entree.marques.EstVide() ? herites : entree.marques;
    }

    void AjouteEntrees(nbk::ListeC<std::shared_ptr<StructureSynsMarques>> const &entrees,
                       nbk::ListeC<uint16_t> const &herites, int profondeur, std::vector<EntreeCollectee> &sortie)
    {
        // Kept entries wait here until the loop ends, while sub-entries go straight to sortie. For
        // entries A (with sub-entry a) and B (with sub-entry b), the order is a, b, A, B.
        std::vector<EntreeCollectee> gardees;
        for (std::shared_ptr<StructureSynsMarques> const &entree : entrees) {
            // An excluded entry takes its sub-entries with it, as they are reached only through
            // it.
            if (!entree || donnees.EntreeExclue(*entree, contexte))
                continue;
            EntreeCollectee collectee{entree, Marques(*entree, herites, profondeur)};
            // The sub-entries go before their parent.
            if (profondeur < kProfondeurMax)
                for (std::shared_ptr<StructureSynGroupe> const &sousEntrees : entree->groupes)
                    if (sousEntrees)
                        AjouteEntrees(sousEntrees->synsMarques, collectee.marques, profondeur + 1, sortie);
            gardees.push_back(std::move(collectee));
        }
        for (EntreeCollectee &e : gardees)
            sortie.push_back(std::move(e));
    }

    DonneesSynonymes const &donnees;
    ContextePerso const &contexte;
};

// The main-dictionary word that a personal-dictionary word stands for: the first
// word of the same text, language and category that no personal dictionary gave.
std::unique_ptr<InterfaceRovavo_MotResultat> MotPrincipalPourMotPerso(InterfaceRovavo_MotResultat const &mot,
                                                                      ContextePerso const &contexte)
{
    std::unique_ptr<InterfaceRovavo> const interface(InterfaceRovavo::CreeInstance(contexte));
    if (!interface)
        return nullptr;
    std::list<InterfaceRovavo_MotResultat *> trouves;
    interface->DonneListeMotsSansRecuperation(mot.ChaineMot(), trouves, true, false, true, false, false, 6);
    std::unique_ptr<InterfaceRovavo_MotResultat> retenu;
    for (InterfaceRovavo_MotResultat *m : trouves) {
        // Each result is taken over as it is met, so those not retained are freed at the end of
        // their turn. The loop therefore runs to the end of the list even once a word is found.
        std::unique_ptr<InterfaceRovavo_MotResultat> trouve(m);
        if (!retenu && !trouve->VientDeDicoPerso() && trouve->DonneLangue() == mot.DonneLangue() &&
            trouve->NoCateg() == mot.NoCateg())
            retenu = std::move(trouve);
    }
    return retenu;
}

// A candidate while the proposals are ranked: the proposal, and what tells
// repeated synonyms apart (the synonym's word number; its text for a synonym
// that names no word, so that two such synonyms are not taken for one).
struct Candidat {
    RemplacementContextuel::Remplacement remplacement;
    std::variant<int32_t, std::u16string> cle;
};

} // namespace

std::vector<EntreeCollectee> RemplacementContextuel::CollecteEntreesSynonymes(InterfaceRovavo_MotResultat *mot,
                                                                             ContextePerso const &contexte)
{
    if (mot == nullptr)
        return {};
    // Declared outside the branch because mot may point into it until the function returns. When
    // no main word is found, the search goes on with the personal word itself.
    std::unique_ptr<InterfaceRovavo_MotResultat> principal;
    if (mot->VientDeDicoPerso()) {
        principal = MotPrincipalPourMotPerso(*mot, contexte);
        if (principal)
            mot = principal.get();
    }
    LibparlanceAbs *module = DonneModuleDeLangue(mot->DonneLangue());
    DonneesSynonymes const *donnees = module ? module->DonneDonneesSynonymes() : nullptr;
    // The test also protects the conversion to unsigned below, where -1 would become 4294967295.
    if (donnees == nullptr || mot->NoMotRepresentant() <= 0)
        return {};
    // Records are read as they are walked: a damaged one costs this word its
    // synonyms, never the correction or the dictionary window that asked.
    try {
        // The record is looked up by the representative's number, not by the word's own.
        std::shared_ptr<StructureSynsMot> const synonymes =
            donnees->DonneSynonymesMot(static_cast<uint32_t>(mot->NoMotRepresentant()));
        if (!synonymes)
            return {};
        Collecte collecte(*donnees, contexte);
        // Our records hold a super-sense's groups directly, with no sense
        // between them: they are walked as the groups of one sense.
        for (std::shared_ptr<StructureSynSuperSens> const &superSens : synonymes->superSens)
            if (superSens && donnees->SuperSensAccepteMot(*superSens, *mot))
                for (std::shared_ptr<StructureSynGroupe> const &groupe : superSens->groupes)
                    if (groupe)
                        collecte.VisiteGroupeDeSens(*groupe, std::nullopt);
        for (std::shared_ptr<StructureSynSens> const &sens : synonymes->sens)
            if (sens)
                collecte.VisiteSens(*sens);
        // A member of a local object is not moved on return by itself; without the explicit move
        // the list would be copied.
        return std::move(collecte.resultat);
    } catch (nbk::exceptions::Exception const &e) {
        Journalisation::AjouteEntree(DJournalisation(u"Synonymes"), NiveauErreur,
                                     ("Synonymes illisibles pour le mot " + std::to_string(mot->NoMotRepresentant()) +
                                      " : " + to_string(e.MessageComplet()))
                                         .c_str());
        // Entries gathered before the unreadable record are dropped as well, and the caller gets
        // the same empty list as for a word without synonyms.
        return {};
    }
}

// Fills remplacements with at most maxRemplacements proposals, best first. Candidates are all
// built before anything is cut, since the last synonym collected may rank first.
void RemplacementContextuel::TrouveRemplacements(InterfaceRovavoImpl &interface, UniChaine const &texte,
                                                 InterfaceRovavo_MotResultat *mot, UniChaine::Plage const &position,
                                                 nbk::ListeC<Remplacement> &remplacements, uint64_t maxRemplacements,
                                                 bool epicenesDAbord, bool optionInadequation,
                                                 bool plusCourtsSeulement)
{
    // Emptied before any test, so that each early return leaves an empty list and not the
    // proposals of an earlier call.
    remplacements.Vide();
    if (mot == nullptr || maxRemplacements == 0 || !EstDicoPrincipal(mot->IdentDico()))
        return;
    ContextePerso const &contexte = interface.DonneContextePerso();
    std::vector<EntreeCollectee> const entrees = CollecteEntreesSynonymes(mot, contexte);
    if (entrees.empty())
        return;
    LibparlanceAbs *module = DonneModuleDeLangue(mot->DonneLangue());
    DonneesProximites const *proximites = module ? module->DonneProximites() : nullptr;
    rdico::GestionnaireRechercheDico const &gestionnaire = interface.DonneGestionnaireRechercheDico();
    nbk::ChaineN const identDico = mot->IdentDico();
    std::shared_ptr<rdico::InfoFormeDico> const formeMot = mot->InfoFormeDico();
    // Measured without affixes, while a synonym is measured on its whole text when only shorter
    // ones are wanted.
    int const longueurMot = mot->ChaineMotSansAffixes().Longueur();

    std::vector<Candidat> candidats;
    for (EntreeCollectee const &entree : entrees) {
        // The module needs no test here: entries were found, so the collection got a module for
        // this same language. The marks are built once per entry and copied into each of its
        // proposals.
        UniChaineFormatee const marques = module->DonneMarquesXML(contexte, entree.marques, true, 2);
        UniChaineFormatee const marquesAbregees = module->DonneMarquesXML(contexte, entree.marques, true, 3);
        for (std::shared_ptr<StructureSyn> const &syn : entree.entree->syns) {
            if (!syn)
                continue;
            auto const noSyn = static_cast<int32_t>(syn->noMot);
            if (noSyn == mot->NoMot())
                continue;
            std::shared_ptr<rdico::InfoFormeDico> const info =
                gestionnaire.DonneInfoFormePourNoMotIdentDico(noSyn, identDico, UniChaine(), -1, 0);
            // Null when there is no dictionary form or when it is of another type; inflection, the
            // epicene test and the identifier are then skipped.
            auto const *detail = dynamic_cast<rdico::InfoFormeDicoImpl const *>(info.get());
            if (mot->SynonymeInadequatPourMot(info, optionInadequation))
                continue;

            // Inflected like the word, when the stated form is the word's own.
            nbk::ChaineN forme;
            uint16_t flexion = 0;
            // An empty stated form, or one among the synonym's own variants and inflections, lets
            // the synonym be inflected. Another stated form is kept word for word.
            nbk::ChaineN const &formeIndiquee = syn->forme;
            if (detail != nullptr) {
                bool formeDuMot = formeIndiquee.EstVide();
                if (!formeDuMot)
                    for (nbk::ChaineN const &f : detail->DonneToutesLesVariantesEtFlexions())
                        if (f == formeIndiquee) {
                            formeDuMot = true;
                            break;
                        }
                if (formeDuMot) {
                    // The word's inflection numbers are tried in order and the first that yields a
                    // form wins: with 4 and 9, 9 is asked for only if 4 gives nothing. The call
                    // also sets flexion, which the replacement in the text needs.
                    for (uint8_t noFlexion : mot->NosFlexions()) {
                        forme = detail->DonneFlexion(contexte, noFlexion, mot->NoCateg(), true, &flexion,
                                                     epicenesDAbord);
                        if (!forme.EstVide())
                            break;
                    }
                    // The dictionary form serves only when no form was stated; a stated form that
                    // could not be inflected is used as it is just below.
                    if (forme.EstVide() && formeIndiquee.EstVide())
                        forme = detail->DonneForme();
                }
            }
            if (forme.EstVide())
                forme = formeIndiquee;
            if (forme.EstVide())
                continue;
            UniChaine const chaine(forme);
            // The comparison is strict: for a word of 6 characters, a synonym of 6 is refused and
            // one of 5 is kept. Testing here spares the proximity lookup and the replacement in
            // the text.
            if (plusCourtsSeulement && chaine.Longueur() >= longueurMot)
                continue;

            // Stays unknown when the synonym names no word, the language has no proximity data,
            // the word has no positive number or the pair is not recorded. The value still takes
            // part in the sort.
            double proximite = kProximiteInconnue;
            if (noSyn != 0 && proximites != nullptr && mot->NoMot() > 0)
                if (std::optional<double> const p =
                        proximites->DonneProximiteEntreMots(syn->noMot, static_cast<uint32_t>(mot->NoMot())))
                    proximite = *p;

            UniChaine avecRemplacement;
            UniChaine::Plage plage{0, 0};
            if (!interface.RemplaceDansTexte(texte, formeMot, info, chaine, flexion, position, avecRemplacement,
                                             plage)) {
                // When the text cannot be adapted, both outputs are set again: the proposal
                // becomes the bare synonym over the word's own range.
                plage = position;
                avecRemplacement = chaine;
            }
            bool const epicene = detail != nullptr && (detail->EstEpicenePourContexte(contexte) || detail->EstEpicene());
            UniChaine identificateur;
            if (detail != nullptr)
                identificateur = detail->DonneIdentificateurMot().FragmentEncoday();
            // The synonym's text is copied and not moved, because it may still serve as the key
            // just below.
            Candidat candidat{Remplacement(std::move(identificateur), plage, chaine, std::move(avecRemplacement),
                                           marques, marquesAbregees, info ? info->DonneFrequence() : 0, proximite,
                                           epicene),
                              noSyn};
            if (noSyn == 0)
                candidat.cle = chaine.Texte();
            candidats.push_back(std::move(candidat));
        }
    }

    nbk::TriChaineNLocale const collation(nbk::TriChaineNLocale::IdentLocalePourLangue(mot->DonneLangue()));
    // Criteria apply in turn, each only when the previous ones tie. With proximity and frequency
    // 0.8/10 for A, 0.8/50 for B and 0.9/1 for C, the order is C, B, A. The sort is stable, so
    // candidates equal on every criterion keep the order of collection.
    std::stable_sort(candidats.begin(), candidats.end(), [&](Candidat const &ca, Candidat const &cb) {
        Remplacement const &a = ca.remplacement;
        Remplacement const &b = cb.remplacement;
        if (epicenesDAbord && a.epicene != b.epicene)
            return a.epicene;
        if (a.proximite != b.proximite)
            return a.proximite > b.proximite;
        if (a.frequence != b.frequence)
            return a.frequence > b.frequence;
        return collation.Compare(nbk::ChaineN(a.chaine.Texte()), nbk::ChaineN(b.chaine.Texte())) < 0;
    });

    // Repeats are removed after the sort, so the best-ranked occurrence of a synonym is the one
    // that stays. A number and a text never compare equal as keys, being different alternatives of
    // the variant.
    std::set<std::variant<int32_t, std::u16string>> pris;
    for (Candidat const &c : candidats) {
        if (!pris.insert(c.cle).second)
            continue;
        remplacements.Ajoute(c.remplacement);
        // Only kept proposals count: keys 12, 12, 40 with a limit of 2 give 12 and 40. The test
        // follows the addition, which is why a limit of 0 is turned away at the start.
        if (remplacements.Taille() >= maxRemplacements)
            break;
    }
}

// Adds to ids without emptying it, so a caller can gather the synonyms of several words; the set
// absorbs repeats. Only synonyms given by their word number alone are taken, because an id could
// not carry a prefix, a stated form, a suffix or a context.
void RemplacementContextuel::AjouteSynonymes(InterfaceRovavo_MotResultat *mot, std::set<IdMot> &ids,
                                             ContextePerso const &contexte)
{
    if (mot == nullptr || !EstDicoPrincipal(mot->IdentDico()))
        return;
    nbk::ChaineN const identDico = mot->IdentDico();
    for (EntreeCollectee const &entree : CollecteEntreesSynonymes(mot, contexte))
        for (std::shared_ptr<StructureSyn> const &syn : entree.entree->syns)
            if (syn && static_cast<int32_t>(syn->noMot) != mot->NoMot() && syn->prefixe.EstVide() &&
                syn->forme.EstVide() && syn->suffixe.EstVide() && syn->contexte.EstVide())
                ids.insert(IdMot(identDico, static_cast<int32_t>(syn->noMot)));
}
