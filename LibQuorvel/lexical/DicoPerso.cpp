/*
 * Adds, edits, moves, lists and removes the words and alert rules of a user's personal
 * dictionaries, using the engine controllers held by ContextePerso. Entry points take an Ecriture
 * or Lecture guard, then call helpers that take none, so a compound operation such as a move runs
 * under one guard. A change checks the right to modify, converts the service's detail into an
 * engine object, saves it, then marks it for synchronisation. A DicoPersoDelegueMots given by the
 * caller collects the effects of word changes on rules, and AccumulateurChangements merges such
 * effects over several calls.
 */
#include "LibQuorvel/lexical/DicoPerso.h"
#include "LibQuorvel/lexical/DicoPerso_p.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <glog/logging.h>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/AttributsDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/types/EtatMotDicoPerso.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

namespace dicoperso {

namespace {

using namespace interne;

using serviceslexicaux::EnUTF8;
std::string Utf8(nbk::ChaineN const &texte)
{
    return EnUTF8(UniChaine(texte));
}

DicoInfosComplementaires &Infos(ContextePerso &contexte)
{
    return contexte.DonneDicoInfosComplementaires();
}

// The word is recorded in the synchronisation instructions only if ReagisAModificationDictionnaire
// returns true for its dictionary. Callers run this after the engine has saved the change, so a
// refused or failed write leaves no mark.
void MarqueMot(ContextePerso &contexte, nbk::ChaineN const &idDico, uint32_t noMot)
{
    if (ReagisAModificationDictionnaire(contexte, TypeDicoMots, idDico))
        Infos(contexte).consignes.ReagisAModificationMot(idDico, noMot);
}

// Same two steps as MarqueMot, for a rule of a list. Identifiers are all it needs, so it also
// serves once the rule has been deleted.
void MarqueAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe, nbk::ChaineN const &idAlerte)
{
    if (ReagisAModificationDictionnaire(contexte, TypeDicoAlertes, idListe))
        Infos(contexte).consignes.ReagisAModificationAlerte(idListe, idAlerte);
}

// Imposed by a group on a user who does not own it.
bool EstImposeAAutrui(ContextePerso const &contexte, eTypeDico type, nbk::ChaineN const &idDico)
{
    // Without sharing information the answer is false, so a dictionary that nobody shares can be
    // switched off by MetsEtat.
    std::optional<InfoPartageDico> const partage = DonneInfoPartageDico(contexte, type, idDico);
    return partage && partage->estImposay && !partage->estProprietaire;
}

// The service's category is an index into the table of its language, and the entry is the engine's
// number. English 4 gives kEN[4], which is 6, because the English table leaves out 5; multilingual
// 0 also gives 6. A value below 0 or past the end of the table, such as English 7, is logged and
// gives nullopt, and the callers then give up before they set anything on the word.
std::optional<uint32_t> DonneCategorieMoteur(StTrace const &trace, DetailMot const &detail)
{
    static constexpr uint32_t kFR[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr uint32_t kEN[] = {1, 2, 3, 4, 6, 7, 8};
    static constexpr uint32_t kML[] = {6, 7};
    auto const cherche = [](auto const &table, int32_t valeur) -> std::optional<uint32_t> {
        if (valeur < 0 || static_cast<std::size_t>(valeur) >= std::size(table))
            return std::nullopt;
        return table[valeur];
    };
    std::optional<uint32_t> categ;
    switch (detail.index()) {
    case 0: categ = cherche(kFR, static_cast<int32_t>(std::get<0>(detail).categorie)); break;
    case 1: categ = cherche(kEN, static_cast<int32_t>(std::get<1>(detail).categorie)); break;
    default: categ = cherche(kML, static_cast<int32_t>(std::get<2>(detail).categorie)); break;
    }
    if (!categ)
        LOG(ERROR) << Prefixe(trace) << "La catégorie n'est pas supportée.\n";
    return categ;
}

// French gives 2, English 4 and multilingual 6, which is both bits together, so a language can be
// tested with a bitwise and. The table must keep the order of DetailMot's alternatives, since
// index() selects the entry.
unsigned int MasqueLangue(DetailMot const &detail)
{
    static constexpr unsigned int kMasques[] = {2, 4, 6};
    return kMasques[detail.index()];
}

// The exclusive groups (and the option in each) that a trait belongs to,
// through every level of sub-attributes.
void OptionsExclusives(rdico::AttributsDicoPerso const &groupe, uint32_t trait,
                       std::vector<std::pair<rdico::AttributsDicoPerso const *, std::size_t>> &options)
{
    // The position counts the attributes that do not admit the trait as well, so that it
    // identifies an option within its group: two traits reached through the same option get the
    // same number. The recursion goes only below attributes that admit the trait.
    std::size_t i = 0;
    for (rdico::AttributDicoPerso const &a : groupe.ListeAttributs()) {
        if (a.AdmetTrait(trait)) {
            if (groupe.TypeGroupe() == rdico::AttributsDicoPerso::GroupeExclusif)
                options.emplace_back(&groupe, i);
            OptionsExclusives(a.SousAttributs(), trait, options);
        }
        ++i;
    }
}

// Replaces the traits of the word by the requested ones, taken in the order given. The word's
// language and category must already be set, because they choose the lists of permitted
// attributes. When two requested traits are different options of one exclusive group, the first
// wins: with options 0 and 2 requested in that order, choisies holds 0 for the group and the
// second trait is skipped.
void AppliqueAttributs(CtrlDicoPerso::MotModifiableDicoPerso &mot, std::vector<uint32_t> const &attributs)
{
    // The trait numbers are copied out first, because RetireValeurDuTrait changes the collection
    // that the loop would otherwise still be walking.
    std::vector<uint32_t> presents;
    for (auto const &trait : mot.Traits())
        presents.push_back(trait.first);
    for (uint32_t const trait : presents)
        mot.RetireValeurDuTrait(trait);
    rdico::StructuresDicosPerso const &structures = rdico::StructuresDicosPerso::Partage();
    rdico::ListeAttributsDicoPerso const &permis = structures.AttributsPourCateg(mot.Langue(), mot.Categ());
    rdico::ListeAttributsDicoPerso const &communs = structures.AttributsCommunsPourLangue(mot.Langue());
    // An attribute the category does not take is dropped, as the engine's own
    // editor would never offer it.
    // A second option of an exclusive group is refused here: the entry would
    // be exported, then refused by the import.
    std::map<rdico::AttributsDicoPerso const *, std::size_t> choisies;
    for (uint32_t const attribut : attributs) {
        if (!permis.AdmetTrait(attribut) && !communs.AdmetTrait(attribut))
            continue;
        std::vector<std::pair<rdico::AttributsDicoPerso const *, std::size_t>> options;
        for (rdico::ListeAttributsDicoPerso const *liste : {&permis, &communs})
            for (rdico::AttributsDicoPerso const &groupe : liste->PreteListe())
                OptionsExclusives(groupe, attribut, options);
        // A trait can sit in several exclusive groups at different depths, and a conflict in one
        // of them is enough to drop it. The test comes before any insertion into choisies, so a
        // dropped trait does not reserve an option in its other groups.
        bool const conflit = std::any_of(options.begin(), options.end(), [&](auto const &o) {
            auto const deja = choisies.find(o.first);
            return deja != choisies.end() && deja->second != o.second;
        });
        if (conflit)
            continue;
        for (auto const &[groupe, option] : options)
            choisies.emplace(groupe, option);
        mot.MetsValeurDuTrait(attribut, 1);
    }
}

void AppliqueTraductions(ContextePerso const &contexte, CtrlDicoPerso::MotModifiableDicoPerso &mot,
                         std::vector<TraductionMot> const &traductions)
{
    if (traductions.empty())
        return;
    // The interface is borrowed for the length of the function, to turn the fragments into word
    // results. A fragment that does not resolve is left out and the others are still set. With no
    // interface, MetsTraductions is not called.
    serviceslexicaux::EmpruntInterface const emprunt(contexte);
    if (emprunt.Interface() == nullptr)
        return;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> resultats;
    for (TraductionMot const &t : traductions) {
        std::unique_ptr<InterfaceRovavo_MotResultat> r(
            emprunt.Interface()->MotResultatAvecFragmentEncoday(t.fragment, nullptr, false, false));
        if (r)
            resultats.push_back(std::move(r));
    }
    std::vector<InterfaceRovavo_MotResultat const *> mots;
    for (auto const &r : resultats)
        mots.push_back(r.get());
    mot.MetsTraductions(mots);
}

// The detail written into the editable word; false (logged) when the engine
// cannot make a legal word of it.
bool AppliqueDetail(StTrace const &trace, ContextePerso const &contexte, CtrlDicoPerso::MotModifiableDicoPerso &mot,
                    DetailMot const &detail)
{
    std::optional<uint32_t> const categ = DonneCategorieMoteur(trace, detail);
    if (!categ)
        return false;
    // The order is language, then category, then attributes, because AppliqueAttributs reads the
    // first two from the word to learn which traits it may carry. MetsLangue is called only for a
    // real change of language.
    if (mot.Langue() != MasqueLangue(detail))
        mot.MetsLangue(MasqueLangue(detail));
    mot.MetsCateg(*categ);
    std::visit(
        [&](auto const &d) {
            AppliqueAttributs(mot, d.attributs);
            mot.MetsForme(UniChaine(d.graphie), false, false);
            // For a category with private inflections the engine manages the forms itself, so the
            // received ones are counted in a warning and dropped. For the others the list is
            // handed over even when it is empty, and an inflection with an empty spelling never
            // enters it.
            if (DonneAFlexionsPrivees(d.categorie)) {
                if (!d.flexions.empty())
                    LOG(WARNING) << Prefixe(trace) << "On a reçu pour un mot personnel " << d.flexions.size()
                                 << " flexions que l'on ignorera parce qu'elles sont gérées à l'interne pour la "
                                    "catégorie demandée.\n";
            } else {
                nbk::ListeC<CtrlDicoPerso::FormeFlechieDicoPerso> formes;
                for (Flexion const &f : d.flexions)
                    if (!f.graphie.EstVide())
                        formes.Ajoute(CtrlDicoPerso::FormeFlechieDicoPerso(rdico::InfoFormeFlechieDicoPerso(f.id, f.graphie)));
                mot.MetsFormesFlechies(formes);
            }
        },
        detail);
    // A French or English word has one definition, in its own language, and may have translations.
    // A multilingual word has a definition in each of the two languages and no translations are
    // read for it.
    switch (detail.index()) {
    case 0:
        mot.MetsDefinition(eLangue::Francais, UniChaine(std::get<0>(detail).definitionFR));
        AppliqueTraductions(contexte, mot, std::get<0>(detail).traductions);
        break;
    case 1:
        mot.MetsDefinition(eLangue::Anglais, UniChaine(std::get<1>(detail).definitionEN));
        AppliqueTraductions(contexte, mot, std::get<1>(detail).traductions);
        break;
    default:
        mot.MetsDefinition(eLangue::Francais, UniChaine(std::get<2>(detail).definitionFR));
        mot.MetsDefinition(eLangue::Anglais, UniChaine(std::get<2>(detail).definitionEN));
        break;
    }
    if (mot.EstUneConfigLegale()) {
        LOG(ERROR) << Prefixe(trace) << "La configuration du mot n'est pas valide.\n";
        return false;
    }
    return true;
}

// ---- Alert rules ----

EtatAlerte DonneEtatAlerte(AlertePerso const &alerte)
{
    // This is the one-value summary of a rule; codes other than 0, 5 and 6 become
    // kAlerteAutreProbleme. DonneEtatsAlerte gives the finer answer, in which both kinds of
    // unavailable word can appear together.
    switch (alerte.DonneEtat()) {
    case 0: return kAlerteValide;
    case 5: return kDeclencheurIndisponible;
    case 6: return kCorrectionIndisponible;
    default: return kAlerteAutreProbleme;
    }
}

// Reads the state as bits, so one rule can report its correction and its trigger as unavailable,
// in that order. The result is never empty: no bit set gives kAlerteValide alone, and other bits
// give kAlerteAutreProbleme when neither of the two known ones is set. ModifierAlerte compares two
// such vectors with !=, so the order of insertion must stay fixed.
std::vector<EtatAlerte> DonneEtatsAlerte(AlertePerso const &alerte)
{
    rdico::EtatMotDicoPerso const etats = alerte.DonneEtats();
    std::vector<EtatAlerte> r;
    if ((etats & rdico::kEtatCorrectionIntrouvable) != 0)
        r.push_back(kCorrectionIndisponible);
    if ((etats & rdico::kEtatDeclencheurIntrouvable) != 0)
        r.push_back(kDeclencheurIndisponible);
    if (etats == 0)
        r.push_back(kAlerteValide);
    if (r.empty())
        r.push_back(kAlerteAutreProbleme);
    return r;
}

// Mask 2 gives 0, mask 4 gives 1, and any other mask, 6 included, gives 2. MasqueDeLangue is the
// way back: 0, 1 and 2 return to 2, 4 and 6.
int32_t LangueDeMasque(uint32_t masque)
{
    return masque == 2 ? 0 : masque == 4 ? 1 : 2;
}

uint32_t MasqueDeLangue(int32_t langue)
{
    return langue == 0 ? 2u : langue == 1 ? 4u : 6u;
}

// Bounds a number before it becomes an enum value: 1 to 3 pass, while 0, 4 or a negative number
// become kTypeAlertePersoNonChoisi. The conversions in both directions go through here, so a
// number out of range in a stored rule does not reach the service either.
eTypeAlertePerso TypeMoteur(int32_t type)
{
    return type >= 1 && type <= 3 ? static_cast<eTypeAlertePerso>(type) : kTypeAlertePersoNonChoisi;
}

// The spelling is the form stored in the rule when there is one, otherwise the word's own text.
// The fragment is what Resous later uses to find the same word again.
RefMot RefPourMot(InterfaceRovavo_MotResultat const &mot, nbk::ChaineN const &forme)
{
    RefMot ref;
    ref.fragment = mot.DonneFragmentEncoday(false);
    ref.graphie = forme.EstVide() ? nbk::ChaineN(mot.ChaineMot()) : forme;
    ref.chaineCategorie = mot.ChaineCateg();
    return ref;
}

DesignationMot Declencheur(AlertePerso const &alerte, InterfaceRovavo *rovavo)
{
    // A text trigger is returned as a plain string, the second alternative of DesignationMot; a
    // word is returned as a RefMot, the first one. Resous and RemplisAlertePerso rely on those two
    // indexes.
    if (!alerte.EstDeclencheurMot())
        return alerte.DonneDeclencheurTexte();
    // Without an interface the word cannot be resolved and takes the same path as a word the
    // lexicon does not find, so a listing can still show the rule. That path does not set
    // chaineCategorie.
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot =
        rovavo != nullptr ? alerte.DonneMotDeclencheur(rovavo) : nullptr;
    // A word the lexicon lost keeps the written form the rule stored.
    if (!mot) {
        RefMot ref;
        ref.fragment = alerte.DonneCodeDeclencheur();
        ref.graphie = alerte.DonneFormeDeclencheurMot();
        return ref;
    }
    return RefPourMot(*mot, alerte.DonneFormeDeclencheurMot());
}

DesignationMot Correction(AlertePerso const &alerte, InterfaceRovavo *rovavo)
{
    // Mirrors Declencheur for the replacement side of the rule, with the same fallback to the
    // stored code and form.
    if (!alerte.EstCorrectionMot())
        return alerte.DonneSuggestion();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot =
        rovavo != nullptr ? alerte.DonneMotCorrection(rovavo) : nullptr;
    if (!mot) {
        RefMot ref;
        ref.fragment = alerte.DonneCodeCorrection();
        ref.graphie = alerte.DonneFormeCorrectionMot();
        return ref;
    }
    return RefPourMot(*mot, alerte.DonneFormeCorrectionMot());
}

// The user's word dictionaries whose words the rule uses; a lexicon word
// depends on none.
std::set<nbk::ChaineN> DonneDicosDependants(ContextePerso const &contexte, AlertePerso const &alerte)
{
    CtrlDicoPerso const &ctrl = contexte.DonneCtrlDicoPerso();
    std::set<nbk::ChaineN> r;
    // id.mot is the identifier of the dictionary the word comes from. One that is empty or not
    // open is passed over, and the set merges both when trigger and correction come from the same
    // dictionary.
    auto const ajoute = [&](IdMot const &id) {
        if (!id.mot.EstVide() && ctrl.DicoPersoEstOuvert(id.mot))
            r.insert(id.mot);
    };
    if (alerte.EstDeclencheurMot())
        ajoute(alerte.DonneIdMot());
    if (alerte.EstCorrectionMot())
        ajoute(alerte.DonneIdMotCorrection());
    return r;
}

// Puts the trigger of a rule into the set that fits it: the string of a text trigger into textes,
// the encoded fragment of a word trigger into fragments. A word that does not resolve, or a null
// interface, adds nothing.
void NoteDeclencheur(AlertePerso const &alerte, InterfaceRovavo *rovavo, std::set<nbk::ChaineN> &textes,
                     std::set<UniChaine> &fragments)
{
    if (!alerte.EstDeclencheurMot()) {
        textes.insert(alerte.DonneDeclencheurTexte());
        return;
    }
    if (rovavo == nullptr)
        return;
    if (std::unique_ptr<InterfaceRovavo_MotResultat> const mot = alerte.DonneMotDeclencheur(rovavo))
        fragments.insert(mot->DonneFragmentEncoday(false));
}

// When tout is set, the forms are left out whatever v.formes holds, and VariantesService does the
// same on the way back. A list of forms therefore survives a round trip only when tout is 0.
AlertePerso::Variantes VariantesMoteur(VariantesChoisies const &v)
{
    AlertePerso::Variantes r;
    r.Init();
    r.tout = v.tout != 0;
    if (!r.tout)
        r.formes.insert(v.formes.begin(), v.formes.end());
    return r;
}

VariantesChoisies VariantesService(AlertePerso::Variantes const &v)
{
    VariantesChoisies r;
    r.tout = v.tout ? 1 : 0;
    if (!v.tout)
        r.formes.assign(v.formes.begin(), v.formes.end());
    return r;
}

// Builds the service's view of a rule, the counterpart of RemplisAlertePerso. The optional is
// filled on every path, because a trigger or correction that no longer resolves is still described
// by its stored form. When all inflections are chosen, flexions stays empty and toutesFlexions
// alone carries the choice.
std::optional<DetailAlerte> DonneDetailAlertePourAlertePerso(AlertePerso const &alerte, InterfaceRovavo *rovavo)
{
    DetailAlerte d;
    d.langue = LangueDeMasque(alerte.DonneLangue());
    d.declencheur = Declencheur(alerte, rovavo);
    d.correction = Correction(alerte, rovavo);
    d.typeAlerte = static_cast<eTypeAlerte>(TypeMoteur(alerte.DonneType()));
    // Respected case is 1 and anything else is 0, which matches the comparison with 1 in
    // RemplisAlertePerso.
    d.typeCasse = static_cast<eTypeCasseAlerte>(alerte.DonneAttributsCasse() == kCasseAlertePersoRespectee ? 1 : 0);
    d.titre = alerte.DonneTitre();
    d.explication = alerte.DonneExplication();
    d.variantes = VariantesService(alerte.DonneVariantesChoisies());
    AlertePerso::Flexions const &flexions = alerte.DonneFlexionsChoisies();
    d.toutesFlexions = flexions.tout;
    if (!flexions.tout)
        for (auto const &[no, info] : flexions.typesFlexion)
            d.flexions.push_back(
                DetailAlerte::Flexion{no, static_cast<uint8_t>(info.flexionChoisie ? 1 : 0), VariantesService(info.variantes)});
    d.declencheursSupplementaires = alerte.DonneDeclencheursSupp();
    for (AlertePerso::Exemple const &e : alerte.DonneExemples())
        d.exemples.emplace_back(e.first, static_cast<int32_t>(e.second));
    return d;
}

// The word a reference names, resolved again from its fragment.
std::optional<std::unique_ptr<InterfaceRovavo_MotResultat>> Resous(InterfaceRovavo *rovavo, DesignationMot const &d)
{
    // Three results must be told apart. nullopt is a failure: a word was named but is not found,
    // or there is no interface. A filled optional with a null pointer is a text designation, which
    // has nothing to resolve. A filled optional with a pointer is the word itself. Callers must
    // therefore test the optional before they look at the pointer.
    if (d.index() != 0)
        return std::unique_ptr<InterfaceRovavo_MotResultat>();
    if (rovavo == nullptr)
        return std::nullopt;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(
        rovavo->MotResultatAvecFragmentEncoday(std::get<0>(d).fragment, nullptr, false, false));
    if (!mot || mot->EstVide())
        return std::nullopt;
    return mot;
}

// Writes a detail into an engine rule. Both references are resolved before the first setter, so an
// unknown word leaves the rule untouched, whereas a refusal by EstOK comes after all the setters
// and leaves it changed. For that reason AjouteAlerte fills a new object and ModifierAlerte tries
// a clone first.
bool RemplisAlertePerso(ContextePerso const &contexte, AlertePerso &alerte, DetailAlerte const &d,
                        InterfaceRovavo *rovavo)
{
    std::optional<std::unique_ptr<InterfaceRovavo_MotResultat>> const declencheur = Resous(rovavo, d.declencheur);
    if (!declencheur)
        return false;
    std::optional<std::unique_ptr<InterfaceRovavo_MotResultat>> const correction = Resous(rovavo, d.correction);
    if (!correction)
        return false;
    alerte.MetsType(TypeMoteur(d.typeAlerte));
    // For a word, the pointer is passed and the text is empty; for a text designation, get() is
    // null and the string is passed. The language travels with the trigger, as a mask: 0 becomes
    // 2, 1 becomes 4.
    alerte.MetsDeclencheur(declencheur->get(), d.declencheur.index() == 1 ? std::get<1>(d.declencheur) : nbk::ChaineN(),
                           MasqueDeLangue(d.langue));
    alerte.MetsCorrection(correction->get(), d.correction.index() == 1 ? std::get<1>(d.correction) : nbk::ChaineN());
    alerte.MetsAttributsCasse(static_cast<int32_t>(d.typeCasse) == 1 ? kCasseAlertePersoRespectee
                                                                     : kCasseAlertePersoIgnoree);
    alerte.MetsTitre(contexte, d.titre);
    alerte.MetsVariantes(VariantesMoteur(d.variantes));
    // The individual inflections are copied only when not all of them are chosen. typesFlexion is
    // keyed by inflection number, so if the detail names the same number twice the later entry
    // replaces the earlier one.
    AlertePerso::Flexions flexions;
    flexions.Init();
    flexions.tout = d.toutesFlexions;
    if (!flexions.tout)
        for (DetailAlerte::Flexion const &f : d.flexions)
            flexions.typesFlexion[f.noFlexion] = AlertePerso::InfoFlexion{f.flexionChoisie != 0, VariantesMoteur(f.variantes)};
    alerte.MetsFlexions(flexions);
    alerte.MetsExplication(d.explication);
    alerte.MetsDeclencheursSupp(d.declencheursSupplementaires);
    // Genre 1 makes a negative example and the other values a positive one. The text is kept for 0
    // and 1 and replaced by an empty string for any other genre.
    std::vector<AlertePerso::Exemple> exemples;
    for (auto const &[texte, genre] : d.exemples)
        exemples.emplace_back(genre == 0 || genre == 1 ? texte : UniChaine(),
                              genre == 1 ? AlertePerso::kExempleNegatif : AlertePerso::kExemplePositif);
    alerte.MetsExemples(std::move(exemples));
    return alerte.EstOK();
}

// A linear search by unique identifier. A null list gives null, so callers can pass the result of
// DonneDico directly and make one test for both an unknown list and an unknown rule.
std::shared_ptr<AlertePerso> TrouveAlerteDansDico(nbk::ChaineN const &idAlerte,
                                                  std::shared_ptr<DicoAlertesPerso> const &liste)
{
    if (!liste)
        return nullptr;
    for (std::shared_ptr<AlertePerso> const &a : liste->DonneAlertes())
        if (a && a->DonneIdUnique() == idAlerte)
            return a;
    return nullptr;
}

// The rule is noted in two forms: its summary state in a flat map keyed by rule, and its full set
// of states under the list it belongs to.
void NoteAjout(ChangementsAlertes &changements, nbk::ChaineN const &idListe, AlertePerso const &alerte)
{
    changements.etatsParAlerte[alerte.DonneIdUnique()] = DonneEtatAlerte(alerte);
    changements.etatsAlertesParDico[idListe][alerte.DonneIdUnique()] = DonneEtatsAlerte(alerte);
}

} // namespace

// One function object is built at the first call and shared from then on, so the returned
// reference outlives the call. A null text is replaced by an empty string, because streaming a
// null char pointer is undefined.
FonctionJournal const &JournalErreursDicoPerso()
{
    static FonctionJournal const journal = [](StTrace const &trace, char const *texte) {
        LOG(ERROR) << Prefixe(trace) << (texte != nullptr ? texte : "");
    };
    return journal;
}

// ---- Delegate and accumulator ----

DicoPersoDelegueMots::~DicoPersoDelegueMots() = default;

void DicoPersoDelegueMots::DicoAEteEnregistray(nbk::ChaineN const &) const {}

// Stores the alert message that goes with each word whose state changed, by dictionary and word
// number. A number for which no entry is found is passed over.
void DicoPersoDelegueMots::EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots)
{
    CtrlDicoPerso const &ctrl = contexte->DonneCtrlDicoPerso();
    for (uint32_t const no : mots)
        if (std::optional<CtrlDicoPerso::MotDicoPerso> const mot = ctrl.DonneMotSiExiste(idDico, no))
            etatsMotsParDico[idDico][mot->Identificateur()] = ctrl.DonneMessagePourAlerte(*mot);
}

void DicoPersoDelegueMots::EtatsMotDicoOntChange(nbk::ChaineN const &, nbk::ListeC<nbk::ChaineN> const &) {}

// Finds the rules that use a changed word as trigger or as correction, in all the lists, and notes
// their new states; it also gathers the spellings of the word and of its inflected forms. The
// lists are walked again for each word, and a rule met a second time overwrites its earlier
// states, so the last ones remain.
void DicoPersoDelegueMots::MotsModifiay(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots)
{
    CtrlDicoPerso const &ctrl = contexte->DonneCtrlDicoPerso();
    AlertesPerso &alertes = contexte->DonneAlertesPerso();
    bool touchees = false;
    for (uint32_t const no : mots) {
        IdMot const id(idDico, static_cast<int32_t>(no));
        // An identifier with neither a dictionary nor a number names no word, so there is nothing
        // to look for in the rules.
        if (id.mot.EstVide() && id.no == 0)
            continue;
        auto const concerne = [&](IdMot const &autre) {
            return autre.no == 0 || (autre.no == id.no && autre.mot == id.mot);
        };
        for (std::shared_ptr<DicoAlertesPerso> const &liste : alertes.DonneDicos()) {
            if (!liste)
                continue;
            for (std::shared_ptr<AlertePerso> const &alerte : liste->DonneAlertes()) {
                if (!alerte)
                    continue;
                bool const parDeclencheur = alerte->EstDeclencheurMot() && concerne(alerte->DonneIdMot());
                bool const parCorrection = alerte->EstCorrectionMot() && concerne(alerte->DonneIdMotCorrection());
                if (!parDeclencheur && !parCorrection)
                    continue;
                touchees = true;
                // Reinitialise has to run before DonneEtatsAlerte is read, so that the states
                // noted are those the rule has after the word changed.
                alerte->Reinitialise();
                etatsAlertesUtilisantMotsModifiays[alerte->DonneIdentDico()][alerte->DonneIdUnique()] =
                    DonneEtatsAlerte(*alerte);
            }
        }
        // A word whose entry is not found adds no spelling, but the rules that refer to it have
        // already been handled above.
        if (std::optional<CtrlDicoPerso::MotModifiableDicoPerso> const mot = ctrl.DonneMotModifiableSiExiste(idDico, no)) {
            graphiesModifiees.insert(mot->FormeN());
            for (CtrlDicoPerso::FormeFlechieDicoPerso const &f : mot->FormesFlechies())
                if (f.PossedeForme() && !f.FormeN().EstVide())
                    graphiesModifiees.insert(f.FormeN());
        }
    }
    // The end of the edits is signalled once, after the last word, and not at all when no rule was
    // concerned.
    if (touchees)
        alertes.FinModifs();
}

// For the rules, a deletion is handled like a change: a rule that named the word has to be
// evaluated again.
void DicoPersoDelegueMots::MotsSupprimay(nbk::ChaineN const &idDico, nbk::ListeC<uint32_t> const &mots)
{
    MotsModifiay(idDico, mots);
}

// There are two sources: the spellings this delegate gathered in MotsModifiay, or the controller's
// own set of changed strings. Both are sets, so the vector comes out sorted and without
// duplicates.
std::vector<nbk::ChaineN> DicoPersoDelegueMots::DonneChainesGraphiesModifiees(bool duDelegue) const
{
    if (duDelegue)
        return {graphiesModifiees.begin(), graphiesModifiees.end()};
    std::set<nbk::ChaineN> const &chaines = contexte->DonneCtrlDicoPerso().PreteChainesModifiees();
    return {chaines.begin(), chaines.end()};
}

// The type decides which argument is read: the delegate for word dictionaries, changements for
// rule lists. The other argument is ignored, and a null one adds nothing.
void AccumulateurChangements::AccumuleEtatsAlertesParId(eTypeDico type, DicoPersoDelegueMots const *delegue,
                                                        ChangementsAlertes const *changements)
{
    // States are replaced rule by rule and not list by list: the other rules of a list noted by an
    // earlier call stay, and a rule noted again takes the newer states.
    auto const fusionne = [this](auto const &source) {
        for (auto const &[liste, regles] : source)
            for (auto const &[regle, etats] : regles)
                etatsAlertesParDico[liste][regle] = etats;
    };
    if (type == TypeDicoMots && delegue != nullptr)
        fusionne(delegue->DonneEtatsAlertesUtilisantMotsModifiays());
    else if (type == TypeDicoAlertes && changements != nullptr)
        fusionne(changements->etatsAlertesParDico);
}

void AccumulateurChangements::AccumulePourAjoutDicoRecu(eTypeDico type, DicoPersoDelegueMots const *delegue,
                                                        ChangementsAlertes const *changements)
{
    // Rule states are merged even when toutAChange is set, because that flag makes the texts and
    // fragments pointless to collect but says nothing about the state of a rule.
    AccumuleEtatsAlertesParId(type, delegue, changements);
    if (toutAChange)
        return;
    if (type == TypeDicoAlertes && changements != nullptr) {
        textes.insert(changements->textesDeclencheurs.begin(), changements->textesDeclencheurs.end());
        fragments.insert(changements->fragmentsDeclencheurs.begin(), changements->fragmentsDeclencheurs.end());
    } else if (type == TypeDicoMots && delegue != nullptr) {
        for (nbk::ChaineN const &g : delegue->DonneChainesGraphiesModifiees(true))
            textes.insert(g);
    }
}

void AccumulateurChangements::AccumulePourSuppressionDico(eTypeDico type, DicoPersoDelegueMots const *delegue)
{
    // Once a dictionary has gone, toutAChange stands for all text, so the precise texts and
    // fragments are cleared and AccumulePourAjoutDicoRecu no longer adds to them. Null is passed
    // for the rule changes, so removing a rule list merges no states; only the delegate of a word
    // dictionary contributes here.
    AccumuleEtatsAlertesParId(type, delegue, nullptr);
    toutAChange = true;
    textes.clear();
    fragments.clear();
}

// ---- Dictionaries and lists ----

std::optional<nbk::ChaineN> Creer(StTrace const &trace, ContextePerso &contexte, UniChaine const &nom, eTypeDico type)
{
    Ecriture const verrou(contexte);
    return Creer(trace, contexte, nom, JournalErreursDicoPerso(), type);
}

std::optional<eTypeDico> Supprimer(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &idDico,
                                   eMasqueTypeDico masque, DicoPersoDelegueMots *delegue)
{
    // Local objects are destroyed in reverse order, so the guard of the delegate ends while the
    // write guard is still held. Oublier depends on the same order.
    Ecriture const verrou(contexte);
    DelegueInstalle const installe(contexte.DonneCtrlDicoPerso(), delegue, false);
    return Supprimer(trace, contexte, idDico, JournalErreursDicoPerso(), static_cast<uint32_t>(masque));
}

std::optional<eTypeDico> Oublier(ContextePerso &contexte, nbk::ChaineN const &idDico, eMasqueTypeDico masque,
                                 DicoPersoDelegueMots *delegue)
{
    Ecriture const verrou(contexte);
    DelegueInstalle const installe(contexte.DonneCtrlDicoPerso(), delegue, false);
    return Oublier(contexte, idDico, JournalErreursDicoPerso(), static_cast<uint32_t>(masque));
}

std::optional<eTypeDico> Renommer(ContextePerso &contexte, nbk::ChaineN const &idDico, UniChaine const &nom,
                                  eMasqueTypeDico masque)
{
    Ecriture const verrou(contexte);
    CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
    std::optional<eTypeDico> r;
    // An identifier that is open as a word dictionary is settled in this branch: if the renaming
    // is refused, the rule lists are not tried as well. The right to modify is checked before the
    // name is set.
    if ((masque & MasqueDicoMots) != 0 && ctrl.DicoPersoEstOuvert(idDico)) {
        if (PeutModifierDictionnaire(contexte, TypeDicoMots, idDico) &&
            ctrl.MetsAttributChainePourDicoPerso(idDico, CtrlDicoPerso::AttributNom, nom, false))
            r = TypeDicoMots;
    } else if ((masque & MasqueDicoAlertes) != 0) {
        std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneDico(idDico);
        if (liste && PeutModifierDictionnaire(contexte, TypeDicoAlertes, idDico)) {
            UniChaine const ancien = liste->DonneNom();
            liste->MetsNom(nom);
            // A list whose file keeps the old name must not show the new one.
            if (liste->EcrisLeDico())
                r = TypeDicoAlertes;
            else
                liste->MetsNom(ancien);
        }
    }
    // The change is signalled for the dictionary as a whole; no word or rule is marked, since none
    // changed. A refused or undone renaming signals nothing.
    if (r)
        ReagisAModificationDictionnaire(contexte, *r, idDico);
    return r;
}

namespace {

// Common body of Desactiver and Reactiver. The test is one-sided: a dictionary imposed by a group
// can be switched on by a member who does not own it, but not off. nullopt covers a refusal, an
// unknown identifier and, for a rule list, one that is already in the requested state.
std::optional<eTypeDico> MetsEtat(ContextePerso &contexte, nbk::ChaineN const &idDico, eMasqueTypeDico masque,
                                  bool actif)
{
    Ecriture const verrou(contexte);
    CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
    if ((masque & MasqueDicoMots) != 0 && ctrl.DicoPersoEstOuvert(idDico)) {
        if ((actif || !EstImposeAAutrui(contexte, TypeDicoMots, idDico)) &&
            ctrl.MetsInfoAttributDicoPerso(idDico, CtrlDicoPerso::AttributActif, actif))
            return TypeDicoMots;
        return std::nullopt;
    }
    if ((masque & MasqueDicoAlertes) != 0) {
        std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneDico(idDico);
        if (!liste || (!actif && EstImposeAAutrui(contexte, TypeDicoAlertes, idDico)) || liste->EstActif() == actif)
            return std::nullopt;
        liste->MetsEstActif(contexte.DonneAlertesPerso(), actif);
        return TypeDicoAlertes;
    }
    return std::nullopt;
}

} // namespace

std::optional<eTypeDico> Desactiver(ContextePerso &contexte, nbk::ChaineN const &idDico, eMasqueTypeDico masque)
{
    return MetsEtat(contexte, idDico, masque, false);
}

std::optional<eTypeDico> Reactiver(ContextePerso &contexte, nbk::ChaineN const &idDico, eMasqueTypeDico masque)
{
    return MetsEtat(contexte, idDico, masque, true);
}

std::vector<Dico> DonneListeDicos(ContextePerso const &contexte, eMasqueTypeDico masque,
                                  std::set<nbk::ChaineN> const *filtre, unsigned int langues)
{
    Lecture const verrou(contexte);
    std::vector<Dico> r;
    ConsignesSynchroDicos const &consignes = contexte.DonneDicoInfosComplementaires().consignes;
    // With both language bits requested, the totals are taken directly and no entry is examined.
    // Otherwise the entries are counted one by one: for langues 2, a word of mask 6 counts because
    // 6 & 2 is 2, and a word of mask 4 does not. A dictionary without any matching entry is still
    // listed, with 0.
    bool const tout = (langues & 6u) == 6u;
    auto const partage = [&](eTypeDico type, nbk::ChaineN const &id) -> std::optional<InfoPartageDicoPublique> {
        if (std::optional<InfoPartageDico> const p = DonneInfoPartageDico(contexte, type, id))
            return InfoPartageDicoPublique(*p);
        return std::nullopt;
    };
    // Searches with find because consignes is const here and operator[] would have to insert. A
    // dictionary absent from the table has no modified entry and gives 0.
    auto const nbModifiesGardes = [&](nbk::ChaineN const &id, auto const &table) -> uint64_t {
        auto const it = table.find(id);
        return it == table.end() ? 0 : it->second.size();
    };
    if ((masque & MasqueDicoMots) != 0) {
        CtrlDicoPerso const &ctrl = contexte.DonneCtrlDicoPerso();
        nbk::ListeC<nbk::ChaineN> ids;
        ctrl.ListeDicosPersosOuverts(ids);
        for (nbk::ChaineN const &id : ids) {
            // A null filter keeps all the dictionaries, whereas an empty set keeps none of them.
            if (filtre != nullptr && !filtre->contains(id))
                continue;
            uint32_t nb = 0;
            uint64_t nbModifies = 0;
            if (tout) {
                nb = static_cast<uint32_t>(ctrl.AttributNombrePourDicoPerso(id, CtrlDicoPerso::AttributNombreDeMots));
                nbModifies = nbModifiesGardes(id, consignes.motsModifiays);
            } else {
                nbk::ListeC<CtrlDicoPerso::MotDicoPerso> mots;
                ctrl.DonneListeMotsDicoPerso(mots, id);
                for (CtrlDicoPerso::MotDicoPerso const &m : mots)
                    if (!m.EstInvalide() && (m.Langue() & langues) != 0) {
                        ++nb;
                        nbModifies += consignes.EstMotModifiay(id, m.Identificateur());
                    }
            }
            r.emplace_back(id, nbk::ChaineN(ctrl.AttributChainePourDicoPerso(id, CtrlDicoPerso::AttributNom)), nb,
                           ctrl.AInfoAttributDicoPerso(id, CtrlDicoPerso::AttributActif), TypeDicoMots,
                           partage(TypeDicoMots, id), consignes.EstSynchroSuspenduePourDico(TypeDicoMots, id),
                           nbModifies, DonneInfoDico(contexte, TypeDicoMots, id));
        }
    }
    if ((masque & MasqueDicoAlertes) != 0) {
        // Rule lists follow the word dictionaries in the same vector, with the same filter and the
        // same fields, and the type stored in the entry tells them apart.
        for (std::shared_ptr<DicoAlertesPerso> const &liste : contexte.DonneAlertesPerso().DonneDicos()) {
            if (!liste)
                continue;
            nbk::ChaineN const id = liste->DonneIdentifiant();
            if (filtre != nullptr && !filtre->contains(id))
                continue;
            uint32_t nb = 0;
            uint64_t nbModifies = 0;
            if (tout) {
                nb = static_cast<uint32_t>(liste->DonneAlertes().size());
                nbModifies = nbModifiesGardes(id, consignes.alertesModifiees);
            } else {
                for (std::shared_ptr<AlertePerso> const &a : liste->DonneAlertes())
                    if (a && (a->DonneLangue() & langues) != 0) {
                        ++nb;
                        nbModifies += consignes.EstAlerteModifiee(id, a->DonneIdUnique());
                    }
            }
            r.emplace_back(id, nbk::ChaineN(liste->DonneNom()), nb, liste->EstActif(), TypeDicoAlertes,
                           partage(TypeDicoAlertes, id), consignes.EstSynchroSuspenduePourDico(TypeDicoAlertes, id),
                           nbModifies, DonneInfoDico(contexte, TypeDicoAlertes, id));
        }
    }
    return r;
}

std::optional<UniChaine> DonneNomDico(ContextePerso const &contexte, nbk::ChaineN const &idDico,
                                      eMasqueTypeDico masque)
{
    Lecture const verrou(contexte);
    CtrlDicoPerso const &ctrl = contexte.DonneCtrlDicoPerso();
    // Word dictionaries are looked at first, as in Renommer, so with both bits in the mask an open
    // word dictionary is the one that gives the name.
    if ((masque & MasqueDicoMots) != 0 && ctrl.DicoPersoEstOuvert(idDico))
        return ctrl.AttributChainePourDicoPerso(idDico, CtrlDicoPerso::AttributNom);
    if ((masque & MasqueDicoAlertes) != 0)
        if (std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneDico(idDico))
            return liste->DonneNom();
    return std::nullopt;
}

std::optional<eTypeDico> DonneTypeDicoPourNomFichier(UniChemin const &chemin)
{
    // The extension is accepted with or without its dot and in any ASCII case: ".ATQ" loses the
    // dot, becomes "atq" and gives TypeDicoMots. An unknown or empty extension gives nullopt. Only
    // the name is examined; the file itself is not opened.
    std::string extension = to_string(UniChaine(chemin.DonneExtension()));
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "atq")
        return TypeDicoMots;
    if (extension == "aprs")
        return TypeDicoAlertes;
    return std::nullopt;
}

std::optional<nbk::ChaineN> LisIdentificateurDicoPerso(ContextePerso const &contexte,
                                                       std::filesystem::path const &chemin, eTypeDico type)
{
    Lecture const verrou(contexte);
    UniChemin const u(UniChaine(chemin.string(), UniChaine::kCodageUTF8));
    nbk::ChaineN id;
    try {
        if (type == TypeDicoMots) {
            id = contexte.DonneCtrlDicoPerso().IdentDicoPourChemin(u);
        } else if (type == TypeDicoAlertes) {
            std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneInfosObjDico(u, false);
            // A list that could not be initialised from its file carries an error message; its
            // identifier is then left unused and the result is nullopt.
            if (liste && liste->DonneMessageErreurInitialisation().EstVide())
                id = liste->DonneIdentifiant();
        }
    } catch (...) {
        // A file that cannot be read, or the file of a loaded list, has no
        // identifier to give here.
        return std::nullopt;
    }
    // A type that is neither words nor rules also ends here, since id was never assigned.
    if (id.EstVide())
        return std::nullopt;
    return id;
}

std::optional<nbk::ChaineN> LisIdentificateurDicoPerso(StTrace const &trace, ContextePerso const &contexte,
                                                       std::shared_ptr<nbk::FluxEntree> entree, eTypeDico type)
{
    Lecture const verrou(contexte);
    if (!entree)
        return std::nullopt;
    nbk::ChaineN id;
    try {
        if (type == TypeDicoMots) {
            // The engine is given an output side as well as the input. That buffer is local, so
            // whatever is written to it is dropped at the end and the caller's stream is only used
            // as input.
            rdico::FluxDicoPerso flux;
            flux.entreeBinaire = entree;
            flux.sortieBinaire = std::make_shared<nbk::TamponMemoire>(256);
            nbk::ChaineN erreur;
            id = contexte.DonneCtrlDicoPerso().IdentDicoPourFlux(flux, &erreur);
            // The engine's reason is logged only when no identifier came back and a reason exists;
            // an empty result without a message stays silent.
            if (id.EstVide() && !erreur.EstVide())
                LOG(ERROR) << Prefixe(trace)
                           << "LisIdentificateurDicoPerso(): Impossible de récupérer l'identificateur d'un dictionnaire "
                              "de mots dans le flux binaire reçu en paramètre (« "
                           << Utf8(erreur) << " »).";
        } else if (type == TypeDicoAlertes) {
            std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneInfosObjDico(
                entree, std::make_shared<nbk::TamponMemoire>(256), false);
            if (liste && liste->DonneMessageErreurInitialisation().EstVide())
                id = liste->DonneIdentifiant();
        }
    } catch (...) {
        // An exception from the stream or from the engine becomes an absent identifier, without a
        // log line on this path.
        return std::nullopt;
    }
    if (id.EstVide())
        return std::nullopt;
    return id;
}

std::vector<nbk::ChaineN> DonneIdDicosDependantsHorsSelection(ContextePerso const &contexte,
                                                              std::vector<nbk::ChaineN> const &selection,
                                                              std::vector<nbk::ChaineN> *nonTrouves)
{
    Lecture const verrou(contexte);
    std::set<nbk::ChaineN> dicos;
    std::set<nbk::ChaineN> listes;
    // The selection is split into word dictionaries and rule lists, and an identifier that is
    // neither goes to nonTrouves if the caller supplied it. The selected lists are kept aside so
    // that they are not reported below as dependants outside the selection.
    for (nbk::ChaineN const &id : selection) {
        std::optional<eTypeDico> const type = DonneTypeDicoSiExiste(contexte, id, MasqueTousLesDicos);
        if (type == TypeDicoMots)
            dicos.insert(id);
        else if (type == TypeDicoAlertes)
            listes.insert(id);
        else if (nonTrouves != nullptr)
            nonTrouves->push_back(id);
    }
    std::vector<nbk::ChaineN> r;
    // Without a word dictionary in the selection no rule can depend on it, so the interface is not
    // borrowed. nonTrouves has already been filled by then.
    if (dicos.empty())
        return r;
    serviceslexicaux::EmpruntInterface const emprunt(contexte);
    // A word that does not resolve, or that does not come from a personal dictionary, creates no
    // dependency.
    auto const dependDe = [&](std::unique_ptr<InterfaceRovavo_MotResultat> const &mot) {
        return mot && mot->VientDeDicoPerso() && dicos.contains(mot->IdentDico());
    };
    for (std::shared_ptr<DicoAlertesPerso> const &liste : contexte.DonneAlertesPerso().DonneDicos()) {
        if (!liste || listes.contains(liste->DonneIdentifiant()))
            continue;
        for (std::shared_ptr<AlertePerso> const &a : liste->DonneAlertes()) {
            if (!a)
                continue;
            if ((a->EstDeclencheurMot() && dependDe(a->DonneMotDeclencheur(emprunt.Interface()))) ||
                (a->EstCorrectionMot() && dependDe(a->DonneMotCorrection(emprunt.Interface())))) {
                // One dependent rule is enough for the whole list, and the break keeps the same
                // list from being returned twice.
                r.push_back(liste->DonneIdentifiant());
                break;
            }
        }
    }
    return r;
}

// ---- Words ----

std::vector<Flexion> DonneFlexions(StTrace const &trace, ContextePerso const &contexte,
                                   std::variant<CategorieFR, CategorieEN, CategorieML> const &categorie,
                                   UniChaine const &forme, std::optional<std::vector<uint32_t>> const &attributs)
{
    Lecture const verrou(contexte);
    // The category's table is that of a detail of the same language.
    DetailMot detail;
    // This detail carries nothing but a category. It exists so that DonneCategorieMoteur and
    // MasqueLangue, which take a DetailMot, can be used for a bare category too.
    switch (categorie.index()) {
    case 0: detail = DetailMotFR{std::get<0>(categorie), {}, {}, {}, {}, {}}; break;
    case 1: detail = DetailMotEN{std::get<1>(categorie), {}, {}, {}, {}, {}}; break;
    default: detail = DetailMotML{std::get<2>(categorie), {}, {}, {}, {}, {}}; break;
    }
    std::optional<uint32_t> const categ = DonneCategorieMoteur(trace, detail);
    if (!categ)
        return {};
    // A scratch word that is never saved: the forms returned below are read from it once its
    // spelling, category and attributes are set. Absent attributes leave its traits alone, while a
    // present but empty list removes them through AppliqueAttributs.
    CtrlDicoPerso::MotModifiableDicoPerso mot(&contexte.DonneCtrlDicoPerso(), MasqueLangue(detail));
    mot.MetsForme(forme, false, true);
    mot.MetsCateg(*categ);
    if (attributs)
        AppliqueAttributs(mot, *attributs);
    bool const privees = std::visit([](auto const &c) { return DonneAFlexionsPrivees(c); }, categorie);
    std::vector<Flexion> r;
    // Inflections of a private category are the engine's own affair, so none are given out here,
    // just as AppliqueDetail accepts none for such a category.
    if (privees)
        return r;
    for (CtrlDicoPerso::FormeFlechieDicoPerso const &f : mot.FormesFlechies())
        if (f.PossedeForme())
            r.push_back(Flexion{f.Type(), f.FormeN()});
    return r;
}

namespace {

// Adds a word without taking a guard, which AjouterMot and DeplacerMot already hold. The locale is
// put into the context before anything else and stays there after the call, even when the word is
// refused. The result is the number of the new word; nullopt means that nothing was marked for
// synchronisation.
std::optional<unsigned int> AjouteMot(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &idDico,
                                      DetailMot const &detail, DLocale const &locale, DicoPersoDelegueMots *delegue)
{
    contexte.DonneLocale() = locale;
    if (!PeutModifierDictionnaire(contexte, TypeDicoMots, idDico))
        return std::nullopt;
    CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
    nbk::ChaineN const graphie = std::visit([](auto const &d) { return d.graphie; }, detail);
    CtrlDicoPerso::MotModifiableDicoPerso mot = ctrl.NouveauMot(MasqueLangue(detail), UniChaine(graphie), idDico);
    // NouveauMot can answer with a null word or with one tied to no dictionary. Neither could be
    // saved where the caller asked, so the detail is not applied.
    if (mot.EstNULL() || mot.IdentDicoPerso().EstVide())
        return std::nullopt;
    if (!AppliqueDetail(trace, contexte, mot, detail)) {
        LOG(ERROR) << Prefixe(trace) << "Impossible de créer le mot à partir des informations fournies.\n";
        return std::nullopt;
    }
    UniChaine message;
    bool enregistre = false;
    {
        // The delegate is installed for the save alone: the inner block ends its guard before the
        // result is examined and before the word is marked.
        DelegueInstalle const installe(ctrl, delegue, true);
        enregistre = ctrl.EnregistreMotModifiable(mot, &message);
    }
    if (!enregistre) {
        LOG(ERROR) << Prefixe(trace) << "Impossible d'enregistrer le mot : " << EnUTF8(message) << "\n";
        return std::nullopt;
    }
    MarqueMot(contexte, idDico, mot.Identificateur());
    return mot.Identificateur();
}

} // namespace

std::optional<unsigned int> AjouterMot(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &idDico,
                                       DetailMot const &detail, DLocale locale, DicoPersoDelegueMots *delegue)
{
    Ecriture const verrou(contexte);
    return AjouteMot(trace, contexte, idDico, detail, locale, delegue);
}

bool ModifierMot(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &idDico, unsigned int const &noMot,
                 DetailMot const &detail, DLocale locale, DicoPersoDelegueMots *delegue)
{
    Ecriture const verrou(contexte);
    contexte.DonneLocale() = locale;
    if (!PeutModifierDictionnaire(contexte, TypeDicoMots, idDico))
        return false;
    CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
    std::optional<CtrlDicoPerso::MotModifiableDicoPerso> const existant = ctrl.DonneMotModifiableSiExiste(idDico, noMot);
    if (!existant) {
        LOG(ERROR) << Prefixe(trace) << "L'identificateur du Dico et/ou du mot est invalide.\n";
        return false;
    }
    // The copy owns a clone of the entry: a detail the engine refuses leaves
    // the stored word as it was.
    CtrlDicoPerso::MotModifiableDicoPerso mot(*existant);
    if (!AppliqueDetail(trace, contexte, mot, detail))
        return false;
    UniChaine message;
    bool enregistre = false;
    {
        DelegueInstalle const installe(ctrl, delegue, true);
        enregistre = ctrl.EnregistreMotModifiable(mot, &message);
    }
    if (!enregistre) {
        // The engine can refuse without giving a message; nothing is logged then, and the return
        // value is the only sign of failure.
        if (!message.EstVide())
            LOG(ERROR) << Prefixe(trace) << EnUTF8(message) << "\n";
        return false;
    }
    // An edit keeps the number of the word, so the one received from the caller is the one to
    // mark.
    MarqueMot(contexte, idDico, noMot);
    return true;
}

namespace {

// Removes a word without taking a guard. SupprimerMot uses it directly; DeplacerMot uses it on the
// source, and also on the destination, with a null delegate, to take back a copy it has just
// added.
bool SupprimeMot(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &idDico, unsigned int noMot,
                 DLocale const &locale, DicoPersoDelegueMots *delegue)
{
    contexte.DonneLocale() = locale;
    if (!PeutModifierDictionnaire(contexte, TypeDicoMots, idDico))
        return false;
    CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
    std::optional<CtrlDicoPerso::MotModifiableDicoPerso> const mot = ctrl.DonneMotModifiableSiExiste(idDico, noMot);
    if (!mot) {
        LOG(ERROR) << Prefixe(trace) << "L'identificateur du Dico et/ou du mot est invalide.\n";
        return false;
    }
    UniChaine message;
    bool supprime = false;
    {
        DelegueInstalle const installe(ctrl, delegue, true);
        supprime = ctrl.SupprimeMotModifiable(*mot, &message);
    }
    if (!supprime) {
        if (!message.EstVide())
            LOG(ERROR) << Prefixe(trace) << EnUTF8(message) << "\n";
        return false;
    }
    MarqueMot(contexte, idDico, noMot);
    return true;
}

} // namespace

bool SupprimerMot(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &idDico, unsigned int const &noMot,
                  DLocale locale, DicoPersoDelegueMots *delegue)
{
    Ecriture const verrou(contexte);
    return SupprimeMot(trace, contexte, idDico, noMot, locale, delegue);
}

std::optional<unsigned int> DupliquerMot(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &idDico,
                                         unsigned int const &noMot, DLocale locale, DicoPersoDelegueMots *delegue)
{
    Ecriture const verrou(contexte);
    contexte.DonneLocale() = locale;
    if (!PeutModifierDictionnaire(contexte, TypeDicoMots, idDico))
        return std::nullopt;
    CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
    std::optional<CtrlDicoPerso::MotModifiableDicoPerso> const mot = ctrl.DonneMotModifiableSiExiste(idDico, noMot);
    if (!mot) {
        LOG(ERROR) << Prefixe(trace) << "L'identificateur du Dico et/ou du mot est invalide.\n";
        return std::nullopt;
    }
    UniChaine message;
    std::optional<CtrlDicoPerso::MotModifiableDicoPerso> copie;
    {
        // The copy is made in the dictionary of the original, with the delegate listening during
        // the save. It is then marked under its own number, and the original is not marked because
        // it did not change.
        DelegueInstalle const installe(ctrl, delegue, true);
        copie = ctrl.DupliqueMotModifiable(*mot, idDico, &message);
    }
    if (!copie || copie->EstNULL()) {
        LOG(ERROR) << Prefixe(trace) << "Impossible de dupliquer le mot : " << EnUTF8(message) << "\n";
        return std::nullopt;
    }
    MarqueMot(contexte, idDico, copie->Identificateur());
    return copie->Identificateur();
}

// Moves a word by rebuilding it in the destination from its detail, then removing it from the
// source, then redirecting the rules. This order matters: if the addition fails the source has not
// been touched, and at no point is the word absent from both dictionaries. The number returned is
// the one the word received in the destination, and the old number must not be used for it any
// more.
std::optional<unsigned int> DeplacerMot(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &source,
                                        nbk::ChaineN const &destination, unsigned int const &noMot, DLocale locale,
                                        std::map<nbk::ChaineN, std::set<nbk::ChaineN>> &alertesModifiees,
                                        DicoPersoDelegueMots *delegue)
{
    Ecriture const verrou(contexte);
    contexte.DonneLocale() = locale;
    // Both rights are checked before anything is written, so that a protected source is discovered
    // before a copy exists in the destination.
    if (!PeutModifierDictionnaire(contexte, TypeDicoMots, source) ||
        !PeutModifierDictionnaire(contexte, TypeDicoMots, destination))
        return std::nullopt;
    CtrlDicoPerso &ctrl = contexte.DonneCtrlDicoPerso();
    std::optional<CtrlDicoPerso::MotModifiableDicoPerso> const mot = ctrl.DonneMotModifiableSiExiste(source, noMot);
    if (!mot) {
        LOG(ERROR) << Prefixe(trace) << "L'identificateur du Dico et/ou du mot est invalide.\n";
        return std::nullopt;
    }
    // This overload takes the word already in hand. The public one would look it up again by its
    // identifiers and take a Lecture guard while the Ecriture guard is held.
    std::optional<DetailMot> const detail = DonneDetailMot(trace, *mot, JournalErreursDicoPerso());
    if (!detail)
        return std::nullopt;
    std::optional<unsigned int> const nouveau = AjouteMot(trace, contexte, destination, *detail, locale, delegue);
    if (!nouveau)
        return std::nullopt;
    // A move that cannot remove the word from its source is undone: the word
    // stays once, where it was.
    if (!SupprimeMot(trace, contexte, source, noMot, locale, delegue)) {
        SupprimeMot(trace, contexte, destination, *nouveau, locale, nullptr);
        return std::nullopt;
    }
    // The rules that used the word follow it, and their lists are written.
    std::unique_ptr<InterfaceRovavo_MotResultat> const motDeplace = ctrl.DonneMotResultatPourMot(*nouveau, destination);
    // Rules are matched on the dictionary and number the word had before the move. A rule that
    // uses the word as both trigger and correction is redirected on both sides, which is why the
    // two tests below are made before either side is changed.
    IdMot const ancien(source, static_cast<int32_t>(noMot));
    AlertesPerso &alertes = contexte.DonneAlertesPerso();
    for (std::shared_ptr<DicoAlertesPerso> const &liste : alertes.DonneDicos()) {
        if (!liste)
            continue;
        bool change = false;
        for (std::shared_ptr<AlertePerso> const &alerte : liste->DonneAlertes()) {
            // If the moved word does not resolve in its new dictionary, there is nothing to point
            // a rule at, so the rules are left as they are.
            if (!alerte || !motDeplace)
                continue;
            bool const parDeclencheur = alerte->EstDeclencheurMot() && alerte->DonneIdMot() == ancien;
            bool const parCorrection = alerte->EstCorrectionMot() && alerte->DonneIdMotCorrection() == ancien;
            if (!parDeclencheur && !parCorrection)
                continue;
            // The rule leaves the engine's tables while it still has its old trigger, and
            // TermineModifications closes the edit once the new one is set. ModifierAlerte follows
            // the same order.
            alertes.SupprimeAlerteDansTables(alerte);
            if (parDeclencheur)
                alerte->MetsDeclencheur(motDeplace.get(), nbk::ChaineN(), alerte->DonneLangue());
            if (parCorrection)
                alerte->MetsCorrection(motDeplace.get(), nbk::ChaineN());
            alertes.TermineModifications(alerte);
            // The caller's map is added to and never cleared here, so one map can gather the rules
            // touched by several moves.
            alertesModifiees[liste->DonneIdentifiant()].insert(alerte->DonneIdUnique());
            MarqueAlerte(contexte, liste->DonneIdentifiant(), alerte->DonneIdUnique());
            change = true;
        }
        // A list is written once, after all its rules have been redirected, and not at all if none
        // changed. A failed write is logged but does not undo the move, which both word
        // dictionaries have already saved.
        if (change && !liste->EcrisLeDico())
            LOG(ERROR) << Prefixe(trace) << "La liste de règles " << Utf8(liste->DonneIdentifiant())
                       << " n'a pas pu être enregistrée après le déplacement d'un mot.\n";
    }
    return nouveau;
}

std::optional<DetailMot> DonneDetailMot(StTrace const &trace, ContextePerso const &contexte, nbk::ChaineN const &idDico,
                                        unsigned int const &noMot)
{
    Lecture const verrou(contexte);
    std::optional<CtrlDicoPerso::MotModifiableDicoPerso> const mot =
        contexte.DonneCtrlDicoPerso().DonneMotModifiableSiExiste(idDico, noMot);
    if (!mot) {
        LOG(ERROR) << Prefixe(trace) << "L'identificateur du Dico et/ou du mot est invalide.\n";
        return std::nullopt;
    }
    return DonneDetailMot(trace, *mot, JournalErreursDicoPerso());
}

// Lists the words of a dictionary as rows for display. The locale parameter has no name because it
// is not used. A null filter keeps all the valid words, while an empty set keeps none.
std::vector<MotDico> DonneListeMots(StTrace const &trace, ContextePerso const &contexte, nbk::ChaineN const &idDico,
                                    DLocale, std::set<unsigned int> const *filtre)
{
    Lecture const verrou(contexte);
    std::vector<MotDico> r;
    CtrlDicoPerso const &ctrl = contexte.DonneCtrlDicoPerso();
    ConsignesSynchroDicos const &consignes = contexte.DonneDicoInfosComplementaires().consignes;
    nbk::ListeC<CtrlDicoPerso::MotDicoPerso> mots;
    ctrl.DonneListeMotsDicoPerso(mots, idDico);
    for (CtrlDicoPerso::MotDicoPerso const &m : mots) {
        if (m.EstInvalide() || (filtre != nullptr && !filtre->contains(m.Identificateur())))
            continue;
        MotDico ligne;
        // The language mask decides which alternative the category takes. Inside this switch,
        // continue goes on to the next word while break only leaves the switch, so a word whose
        // category or mask has no equivalent in the service is left out and the rest of the list
        // still comes through.
        switch (m.Langue()) {
        case 2:
            if (auto const c = DonneNoCategorieFR(trace, m.Categ(), JournalErreursDicoPerso()))
                ligne.categorie = *c;
            else
                continue;
            break;
        case 4:
            if (auto const c = DonneNoCategorieEN(trace, m.Categ(), JournalErreursDicoPerso()))
                ligne.categorie = *c;
            else
                continue;
            break;
        case 6:
            if (auto const c = DonneNoCategorieML(trace, m.Categ(), JournalErreursDicoPerso()))
                ligne.categorie = *c;
            else
                continue;
            break;
        default: LOG(ERROR) << Prefixe(trace) << "Le bit langue n'est pas supporté.\n"; continue;
        }
        ligne.identificateur = m.Identificateur();
        ligne.forme = m.FormeN();
        ligne.messageAlerte = ctrl.DonneMessagePourAlerte(m);
        ligne.categorieAbregee = m.ChaineCateg(contexte, 5);
        ligne.categorieLongue = m.ChaineCateg(contexte, 1);
        ligne.estModifiay = consignes.EstMotModifiay(idDico, m.Identificateur());
        r.push_back(std::move(ligne));
    }
    return r;
}

// ---- Alert rules ----

std::optional<std::vector<Alerte>> DonneListeAlertes(ContextePerso const &contexte, nbk::ChaineN const &idListe,
                                                     DLocale, std::set<nbk::ChaineN> const *garder)
{
    Lecture const verrou(contexte);
    // nullopt means that the list is unknown; a known list with no rule left after the filter
    // gives an empty vector. A single borrowed interface then serves to resolve the words of all
    // the rules.
    std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneDico(idListe);
    if (!liste)
        return std::nullopt;
    serviceslexicaux::EmpruntInterface const emprunt(contexte);
    ConsignesSynchroDicos const &consignes = contexte.DonneDicoInfosComplementaires().consignes;
    std::vector<Alerte> r;
    for (std::shared_ptr<AlertePerso> const &a : liste->DonneAlertes()) {
        if (!a || (garder != nullptr && !garder->contains(a->DonneIdUnique())))
            continue;
        Alerte ligne;
        ligne.identificateur = a->DonneIdUnique();
        ligne.langue = LangueDeMasque(a->DonneLangue());
        ligne.declencheur = Declencheur(*a, emprunt.Interface());
        ligne.correction = Correction(*a, emprunt.Interface());
        ligne.etat = DonneEtatAlerte(*a);
        ligne.etats = DonneEtatsAlerte(*a);
        ligne.type = static_cast<eTypeAlerte>(TypeMoteur(a->DonneType()));
        ligne.estModifiay = consignes.EstAlerteModifiee(idListe, a->DonneIdUnique());
        ligne.dicosDependants = DonneDicosDependants(contexte, *a);
        r.push_back(std::move(ligne));
    }
    return r;
}

std::optional<DetailAlerte> DonneDetailAlerte(StTrace const &trace, ContextePerso const &contexte,
                                              nbk::ChaineN const &idListe, nbk::ChaineN const &idAlerte)
{
    Lecture const verrou(contexte);
    std::shared_ptr<AlertePerso> const alerte =
        TrouveAlerteDansDico(idAlerte, contexte.DonneAlertesPerso().DonneDico(idListe));
    if (!alerte) {
        LOG(ERROR) << Prefixe(trace) << "L'identificateur du Dico et/ou de l'alerte est invalide.\n";
        return std::nullopt;
    }
    serviceslexicaux::EmpruntInterface const emprunt(contexte);
    return DonneDetailAlertePourAlertePerso(*alerte, emprunt.Interface());
}

namespace {

// Adds a rule without taking a guard, which AjouterAlerte and DeplacerAlerte already hold. The
// rule starts as a copy of the engine's default rule, is filled from the detail, and is offered to
// the list only once RemplisAlertePerso has accepted it.
std::optional<nbk::ChaineN> AjouteAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe,
                                         DetailAlerte const &detail, DLocale const &locale,
                                         ChangementsAlertes *changements, std::set<nbk::ChaineN> *dicosDependants)
{
    contexte.DonneLocale() = locale;
    if (!PeutModifierDictionnaire(contexte, TypeDicoAlertes, idListe))
        return std::nullopt;
    AlertesPerso &alertes = contexte.DonneAlertesPerso();
    std::shared_ptr<DicoAlertesPerso> const liste = alertes.DonneDico(idListe);
    if (!liste)
        return std::nullopt;
    serviceslexicaux::EmpruntInterface const emprunt(contexte);
    auto alerte = std::make_shared<AlertePerso>(alertes.DonneAlerteDefaut());
    if (!RemplisAlertePerso(contexte, *alerte, detail, emprunt.Interface()))
        return std::nullopt;
    if (!alertes.AjouteAlerteDansDico(alerte, liste)) {
        // The list file does not hold the rule: neither may memory, or the
        // next write would save a rule the caller was told was refused.
        alertes.SupprimeAlerteDansDico(alerte->DonneIdUnique(), idListe);
        return std::nullopt;
    }
    // Changes are noted after the list has taken the rule, so a refused rule leaves changements
    // untouched. Both the states and the trigger are noted, because text that contains the trigger
    // now has one more rule that may apply.
    if (changements != nullptr) {
        NoteAjout(*changements, idListe, *alerte);
        NoteDeclencheur(*alerte, emprunt.Interface(), changements->textesDeclencheurs, changements->fragmentsDeclencheurs);
    }
    // The caller's set is replaced and not extended: it describes this rule alone.
    if (dicosDependants != nullptr)
        *dicosDependants = DonneDicosDependants(contexte, *alerte);
    MarqueAlerte(contexte, idListe, alerte->DonneIdUnique());
    return alerte->DonneIdUnique();
}

bool SupprimeAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe, nbk::ChaineN const &idAlerte,
                    DLocale const &locale, ChangementsAlertes *changements)
{
    contexte.DonneLocale() = locale;
    if (!PeutModifierDictionnaire(contexte, TypeDicoAlertes, idListe))
        return false;
    AlertesPerso &alertes = contexte.DonneAlertesPerso();
    // The trigger has to be read before the deletion, because the rule can no longer be found in
    // its list afterwards. The interface is borrowed only when the caller wants the changes and
    // the rule exists.
    if (changements != nullptr)
        if (std::shared_ptr<AlertePerso> const alerte = TrouveAlerteDansDico(idAlerte, alertes.DonneDico(idListe))) {
            serviceslexicaux::EmpruntInterface const emprunt(contexte);
            NoteDeclencheur(*alerte, emprunt.Interface(), changements->textesDeclencheurs,
                            changements->fragmentsDeclencheurs);
        }
    if (!alertes.SupprimeAlerteDansDico(idAlerte, idListe))
        return false;
    MarqueAlerte(contexte, idListe, idAlerte);
    return true;
}

} // namespace

std::optional<nbk::ChaineN> AjouterAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe,
                                          DetailAlerte const &detail, DLocale locale, ChangementsAlertes *changements,
                                          std::set<nbk::ChaineN> *dicosDependants)
{
    Ecriture const verrou(contexte);
    return AjouteAlerte(contexte, idListe, detail, locale, changements, dicosDependants);
}

bool SupprimerAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe, nbk::ChaineN const &idAlerte,
                     DLocale locale, ChangementsAlertes *changements)
{
    Ecriture const verrou(contexte);
    return SupprimeAlerte(contexte, idListe, idAlerte, locale, changements);
}

// Edits a rule in place, under the same identifier. It notes the present states and trigger, tries
// the detail on a clone, keeps a copy, edits the rule, writes the list and finally reports the
// differences. A failed trial or a failed write returns false with the rule as it was, and with
// changements and dicosDependants untouched.
bool ModifierAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe, nbk::ChaineN const &idAlerte,
                    DetailAlerte const &detail, DLocale locale, ChangementsAlertes *changements,
                    std::set<nbk::ChaineN> *dicosDependants)
{
    Ecriture const verrou(contexte);
    contexte.DonneLocale() = locale;
    if (!PeutModifierDictionnaire(contexte, TypeDicoAlertes, idListe))
        return false;
    AlertesPerso &alertes = contexte.DonneAlertesPerso();
    std::shared_ptr<DicoAlertesPerso> const liste = alertes.DonneDico(idListe);
    std::shared_ptr<AlertePerso> const alerte = TrouveAlerteDansDico(idAlerte, liste);
    if (!alerte)
        return false;
    serviceslexicaux::EmpruntInterface const emprunt(contexte);
    // The states are taken now because the object itself is about to change, and there would be
    // nothing left to compare with afterwards.
    EtatAlerte const etatAvant = DonneEtatAlerte(*alerte);
    std::vector<EtatAlerte> const etatsAvant = DonneEtatsAlerte(*alerte);
    std::set<nbk::ChaineN> textesAvant;
    std::set<UniChaine> fragmentsAvant;
    if (changements != nullptr)
        NoteDeclencheur(*alerte, emprunt.Interface(), textesAvant, fragmentsAvant);
    // The trial on a clone catches a word that does not resolve or a rule that EstOK refuses
    // before the real rule leaves the tables. The second call, on the rule itself, receives the
    // same detail and the same interface, so its result is not tested again.
    if (!RemplisAlertePerso(contexte, *alerte->Clone(), detail, emprunt.Interface()))
        return false;
    // Kept whole, identity included, so that a failed write leaves memory as
    // the list file is: otherwise the next write would save the refused edit.
    AlertePerso const avant = *alerte;
    alertes.SupprimeAlerteDansTables(alerte);
    RemplisAlertePerso(contexte, *alerte, detail, emprunt.Interface());
    alertes.TermineModifications(alerte);
    if (!liste->EcrisLeDico()) {
        // The restoration follows the order of the edit: the rule leaves the tables with its
        // refused content, takes back the saved copy, and is closed again by TermineModifications.
        alertes.SupprimeAlerteDansTables(alerte);
        *alerte = avant;
        alertes.TermineModifications(alerte);
        return false;
    }
    if (changements != nullptr) {
        // A state is reported only when it differs from the one before the edit, whereas NoteAjout
        // reports the states of a new rule in any case.
        if (DonneEtatAlerte(*alerte) != etatAvant)
            changements->etatsParAlerte[idAlerte] = DonneEtatAlerte(*alerte);
        if (DonneEtatsAlerte(*alerte) != etatsAvant)
            changements->etatsAlertesParDico[idListe][idAlerte] = DonneEtatsAlerte(*alerte);
        // The old and the new trigger are both reported. If a text trigger goes from a to b, the
        // set receives a and b: text with a may lose a detection and text with b may gain one. A
        // set absorbs the duplicate when the trigger did not change.
        changements->textesDeclencheurs.insert(textesAvant.begin(), textesAvant.end());
        changements->fragmentsDeclencheurs.insert(fragmentsAvant.begin(), fragmentsAvant.end());
        NoteDeclencheur(*alerte, emprunt.Interface(), changements->textesDeclencheurs,
                        changements->fragmentsDeclencheurs);
    }
    if (dicosDependants != nullptr)
        *dicosDependants = DonneDicosDependants(contexte, *alerte);
    MarqueAlerte(contexte, idListe, idAlerte);
    return true;
}

std::optional<nbk::ChaineN> DupliquerAlerte(ContextePerso &contexte, nbk::ChaineN const &idListe,
                                            nbk::ChaineN const &idAlerte, DLocale locale,
                                            ChangementsAlertes *changements)
{
    Ecriture const verrou(contexte);
    contexte.DonneLocale() = locale;
    if (!PeutModifierDictionnaire(contexte, TypeDicoAlertes, idListe))
        return std::nullopt;
    AlertesPerso &alertes = contexte.DonneAlertesPerso();
    std::shared_ptr<DicoAlertesPerso> const liste = alertes.DonneDico(idListe);
    std::shared_ptr<AlertePerso> const alerte = TrouveAlerteDansDico(idAlerte, liste);
    if (!alerte)
        return std::nullopt;
    std::shared_ptr<AlertePerso> const copie = alerte->Clone();
    // As in AjouteAlerte, a copy that could not be added is also removed from memory, so that a
    // later write of the list does not save it.
    if (!alertes.AjouteAlerteDansDico(copie, liste)) {
        alertes.SupprimeAlerteDansDico(copie->DonneIdUnique(), idListe);
        return std::nullopt;
    }
    // Only the states of the copy are noted; the sets of triggers are left as they were. The
    // original is neither noted nor marked.
    if (changements != nullptr)
        NoteAjout(*changements, idListe, *copie);
    MarqueAlerte(contexte, idListe, copie->DonneIdUnique());
    return copie->DonneIdUnique();
}

// Moves a rule the way DeplacerMot moves a word: it adds a copy to the destination, removes the
// original, and takes the copy back if that removal fails. The rights are checked inside
// AjouteAlerte and SupprimeAlerte, so a source that may not be modified is discovered after the
// copy was made and is handled by the same undo. The identifier returned is that of the rule in
// the destination.
std::optional<nbk::ChaineN> DeplacerAlerte(StTrace const &trace, ContextePerso &contexte, nbk::ChaineN const &source,
                                           nbk::ChaineN const &destination, nbk::ChaineN const &idAlerte,
                                           DLocale locale)
{
    Ecriture const verrou(contexte);
    std::shared_ptr<AlertePerso> const alerte =
        TrouveAlerteDansDico(idAlerte, contexte.DonneAlertesPerso().DonneDico(source));
    if (!alerte) {
        LOG(ERROR) << Prefixe(trace) << "L'identificateur du Dico et/ou de l'alerte est invalide.\n";
        return std::nullopt;
    }
    std::optional<DetailAlerte> detail;
    {
        // The inner block ends this loan of the interface before AjouteAlerte takes out its own.
        serviceslexicaux::EmpruntInterface const emprunt(contexte);
        detail = DonneDetailAlertePourAlertePerso(*alerte, emprunt.Interface());
    }
    if (!detail)
        return std::nullopt;
    // Null is passed for the changes and the dependencies, since this function has no parameter
    // through which to report them.
    std::optional<nbk::ChaineN> const nouvelle = AjouteAlerte(contexte, destination, *detail, locale, nullptr, nullptr);
    if (!nouvelle)
        return std::nullopt;
    // A rule that cannot leave its source is not left twice.
    if (!SupprimeAlerte(contexte, source, idAlerte, locale, nullptr)) {
        SupprimeAlerte(contexte, destination, *nouvelle, locale, nullptr);
        return std::nullopt;
    }
    return nouvelle;
}

// ---- Rule suggestions ----

std::optional<std::vector<FlexionAlertePossible>>
DonneFlexionsAlertePossibles(ContextePerso const &contexte, UniChaine const &fragment, VariantesChoisies const &variantes)
{
    Lecture const verrou(contexte);
    serviceslexicaux::EmpruntInterface const emprunt(contexte);
    // An empty fragment is refused before the lexicon is asked. Resous takes a general
    // designation, so the fragment is wrapped in a RefMot whose spelling and category stay empty;
    // the fragment is the only field it reads.
    std::optional<std::unique_ptr<InterfaceRovavo_MotResultat>> const mot =
        fragment.EstVide() ? std::nullopt : Resous(emprunt.Interface(), RefMot{fragment, nbk::ChaineN(), UniChaine()});
    if (!mot || !*mot)
        return std::nullopt;
    AlertePerso::FlexionsPossibles const possibles =
        contexte.DonneAlertesPerso().DonneFlexionsPossibles(mot->get(), VariantesMoteur(variantes));
    uint32_t const categ = static_cast<uint32_t>((*mot)->NoCateg());
    eLangue const langue = (*mot)->DonneLangue();
    std::vector<std::pair<int32_t, FlexionAlertePossible>> tri;
    for (auto const &[no, graphies] : possibles) {
        FlexionAlertePossible f;
        f.noFlexion = no;
        f.libelle = emprunt.Interface()->DonneChaineFlexion(no, categ, langue, static_cast<eTypForme>(2));
        f.graphies = graphies;
        // The rank comes from the implementation object. Without it all ranks are 0, and the
        // stable sort then keeps the order in which possibles was walked; with it, inflections of
        // equal rank keep that order among themselves.
        int32_t const ordre = emprunt.Impl() != nullptr ? emprunt.Impl()->DonneOrdreFlexion(no, langue) : 0;
        tri.emplace_back(ordre, std::move(f));
    }
    std::stable_sort(tri.begin(), tri.end(), [](auto const &x, auto const &y) { return x.first < y.first; });
    std::vector<FlexionAlertePossible> r;
    for (auto &[ordre, f] : tri)
        r.push_back(std::move(f));
    return r;
}

std::optional<std::vector<nbk::ChaineN>> DonneVariantesAlertePossibles(ContextePerso const &contexte,
                                                                      UniChaine const &fragment)
{
    // Resolves the fragment as DonneFlexionsAlertePossibles does. An empty or unknown fragment
    // gives nullopt, which a caller can tell apart from a known word with an empty list of
    // variants.
    Lecture const verrou(contexte);
    serviceslexicaux::EmpruntInterface const emprunt(contexte);
    std::optional<std::unique_ptr<InterfaceRovavo_MotResultat>> const mot =
        fragment.EstVide() ? std::nullopt : Resous(emprunt.Interface(), RefMot{fragment, nbk::ChaineN(), UniChaine()});
    if (!mot || !*mot)
        return std::nullopt;
    return contexte.DonneAlertesPerso().DonneVariantesPossibles(mot->get());
}

namespace {

// Language 0 selects French, 1 English, and any other number asks the engine for
// eLangue::Invalide. The caller's number is kept unchanged in the result. No guard is taken here,
// as both callers hold one.
TitresAlerteSuggeres Titres(ContextePerso const &contexte, int32_t langue)
{
    eLangue const moteur = langue == 0 ? eLangue::Francais : langue == 1 ? eLangue::Anglais : eLangue::Invalide;
    TitresAlerteSuggeres r;
    r.langue = langue;
    // Starts at -1 so that nothing is erased when the engine reports no position for the catch-all
    // title. The upper bound is tested too, because erasing at or past the end of a vector is
    // undefined.
    int64_t index = -1;
    r.titresFixes = contexte.DonneAlertesPerso().DonneTitresFixes(moteur, &index);
    // The catch-all title is what the user types himself: not a suggestion.
    if (index >= 0 && static_cast<std::size_t>(index) < r.titresFixes.size())
        r.titresFixes.erase(r.titresFixes.begin() + index);
    r.titresUtilisateur = contexte.DonneAlertesPerso().DonneTitresUtilisateur(moteur);
    return r;
}

} // namespace

TitresAlerteSuggeres DonneTitresAlerteSuggeresPourLangue(ContextePerso const &contexte, int32_t langue)
{
    Lecture const verrou(contexte);
    return Titres(contexte, langue);
}

std::map<int32_t, TitresAlerteSuggeres> DonneTitresAlerteSuggeresToutesLangues(ContextePerso const &contexte)
{
    Lecture const verrou(contexte);
    // Languages 0 and 1 are read under a single guard, so the two entries describe the same state
    // of the context. The multilingual value 2 has no entry.
    return {{0, Titres(contexte, 0)}, {1, Titres(contexte, 1)}};
}

eTypeAlertePerso DonneTypeAlertePerso(eTypeAlerte type)
{
    // Service and engine use the same numbers from 1 to 3, so the conversion is a bounds check;
    // DonneTypeAlerte applies the same one in the other direction.
    return TypeMoteur(static_cast<int32_t>(type));
}

eTypeAlerte DonneTypeAlerte(eTypeAlertePerso type)
{
    return static_cast<eTypeAlerte>(TypeMoteur(static_cast<int32_t>(type)));
}

eTypeCasseAlertePerso DonneTypeCasseAlertePerso(eTypeCasseAlerte casse)
{
    // Anything but 1 counts as ignored: 1 becomes kCasseAlertePersoRespectee and returns as 1
    // through DonneTypeCasseAlerte, while 0 or 7 becomes kCasseAlertePersoIgnoree and returns as
    // 0.
    return static_cast<int32_t>(casse) == 1 ? kCasseAlertePersoRespectee : kCasseAlertePersoIgnoree;
}

eTypeCasseAlerte DonneTypeCasseAlerte(eTypeCasseAlertePerso casse)
{
    return static_cast<eTypeCasseAlerte>(casse == kCasseAlertePersoRespectee ? 1 : 0);
}

} // namespace dicoperso
