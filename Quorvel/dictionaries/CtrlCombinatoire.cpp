/*
 * Drives the co-occurrence work: it counts and fetches the combinations of the headword, sorts and
 * filters them for the window, and can cross them with those of a second word. PrendsMot drops the
 * old results and counts the new ones, and RafraichisSiNecessaire fetches them later and redoes
 * the crossing if mode 3 is on. The side-pane methods write definitions, translations and
 * citations for one combination, and the double-click methods lend out a word kept in motAOuvrir.
 * The generation changes whenever pointers into the results or their counterparts stop being
 * valid, so code that replaces either must go through RemplaceResultats or Croise.
 */
#include "Quorvel/dictionaries/CtrlCombinatoire.h"

#include <cmath>

#include <QCoreApplication>

#include "Quorvel/dictionaries/EtatCombinatoire.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/combinations/TraductionCombiAffichee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

UniChaine Traduis(char const *texte) { return UniChaine(QCoreApplication::translate("Quorvel", texte)); }

constexpr UniChaine::Malgray kSansCasseNiAccent = UniChaine::kMalgrayAccent | UniChaine::kMalgrayCasse;

// The text a filter compares: ligatures spelt out and every apostrophe the
// typed one.
UniChaine NormalisePourFiltre(UniChaine texte)
{
    texte.Deligature();
    texte.NormaliseApostrophe(u'\'');
    return texte;
}

int Signe(float a, float b)
{
    if (a < b)
        return -1;
    return a == b ? 0 : 1;
}

// A collocate opens as it is when it is an entry of the lexicon.
bool OuvrableTelQuel(InterfaceRovavo_MotResultat const *mot)
{
    return mot != nullptr && !mot->EstVide() && mot->NoMot() > 0;
}

// The result is a reference, so the empty list for a null item has to be static to outlive the
// call.
std::vector<TraductionCombiAffichee *> const &TraductionsDe(CombiAffichee const *item)
{
    static std::vector<TraductionCombiAffichee *> const aucune;
    return item ? item->DonneTraductions() : aucune;
}

} // namespace

CtrlCombinatoire::CtrlCombinatoire(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : CtrlDictionnaires(proprietaire, ctrlDefinitions)
{
    typeOuvrageMoteur = kOuvrageCooccurrences;
}

// The results, the crossing word and the words lent to callers are released here, so no pointer
// obtained from this controller may be used afterwards.
CtrlCombinatoire::~CtrlCombinatoire()
{
    // The search answers on the GUI thread: cancelled, it finds no receiver.
    AnnuleRechercheFiltre();
    motAOuvrir.reset();
    resultats.reset();
    motCroisement.reset();
    motsTraductions.clear();
}

UniChaine CtrlCombinatoire::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlCombinatoire::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    return InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageCooccurrences, nombre, EstAccesControle(), langue);
}

// A given headword is used as it stands, with -1 as its number; an empty one is replaced by the
// list of forms and the selection number. With no text at all the title is the work's name alone.
UniChaine CtrlCombinatoire::DonneTitrePage(UniChaine const &vedette, bool gras)
{
    int nombre = -1;
    UniChaine texte = vedette;
    if (vedette.EstVide()) {
        nombre = DonneNoSelection();
        texte = DonneListeFormesHtml(gras);
    }
    if (texte.EstVide())
        return DonneNomOuvrage(nombre);
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return texte;
    return InterfaceRovavo::DonneTitreOuvrage(*contexte, kOuvrageCooccurrences, nombre, EstAccesControle(), texte,
                                              langueAffichage, false);
}

QorvDefs::eTypeDictionnaire CtrlCombinatoire::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoCooccurrences;
}

// Takes ownership of the results, null included. The cached filter texts are keyed by the address
// of each combination, so they must go with the old results: a new combination allocated at the
// same address would otherwise be filtered by the old one's text.
void CtrlCombinatoire::RemplaceResultats(ResultatsCombis *nouveaux)
{
    ++generation;
    textesNormalises.clear();
    resultats.reset(nouveaux);
}

// Without a word or an interface the mark is left set, so the refresh still takes place once both
// are there. The crossing comes before AfficheOuvrage, so that the owner finds the counterparts in
// place.
bool CtrlCombinatoire::RafraichisSiNecessaire()
{
    if (!EstARafraichir() || !motCourant || motCourant->EstVide() || !interface)
        return false;
    EffaceMarqueARafraichir();
    RemplaceResultats(interface->DonneCombis(motCourant.get()));
    // A crossing the state or the user chose applies to the new results too.
    if (ModeRecherche == 3 && motCroisement)
        Croise();
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

// Controlled access means that the total reported differs from the count shown: 40 out of 52 sets
// the flag, 40 out of 40 does not. Without a word or interface the total stays 0 and the flag is
// false.
void CtrlCombinatoire::PrepareContenu()
{
    int32_t total = 0;
    nbResultats = motCourant && interface ? interface->DonneNbCombis(motCourant.get(), &total) : 0;
    NoCombi = 0;
    accesControle = total > 0 && total != nbResultats;
}

// The old results go at once, before the new ones are fetched, so the window must drop its rows as
// soon as the generation changes. A null word stops there with a count of 0 and without a call to
// the owner. For a real word the count reads -1 until PrepareContenu sets it.
void CtrlCombinatoire::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &)
{
    accesControle = false;
    MarqueARafraichir();
    nbResultats = 0;
    RemplaceResultats(nullptr);
    if (!mot) {
        if (motCourant)
            motCourant->Vide();
        return;
    }
    motCourant.reset(mot->Clone());
    NoCombi = 0;
    nbResultats = -1;
    if (proprietaire)
        proprietaire->PrepareNouvelleRequete(this);
    PrepareContenu();
}

// The crossing word itself is kept, but with mode 0 a refresh no longer applies it and CreeEtat no
// longer saves it.
void CtrlCombinatoire::Reinitialise()
{
    ChaineRecherche = UniChaine();
    DegreRecherche = 0;
    ValeurRecherche = 0;
    ModeRecherche = 0;
}

// ---- Filter field and crossing ----

void CtrlCombinatoire::AnnuleRechercheFiltre()
{
    if (rechercheEnCours)
        rechercheEnCours->Annule();
    rechercheEnCours.reset();
}

// The previous search is cancelled even when no new one can start for want of a context or a
// receiver, so at most one search is held at a time.
void CtrlCombinatoire::LanceRechercheFiltre(UniChaine const &texte, InterfaceRovavo::OptionProposition options)
{
    AnnuleRechercheFiltre();
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte || !receveur)
        return;
    // The options were passed by value, so the two settings imposed here do not reach the caller's
    // copy. They must be set before the move into the request below.
    options.options[rdico::MaxMotsATrouver] = 10;
    options.options[rdico::NePasInclureMotsInconnus] = 1;
    RechercheProposition requete;
    requete.texte = texte;
    requete.langue = DonneLangue();
    requete.options = std::move(options);
    requete.receveur = receveur;
    rechercheEnCours = CreeRechercheALaFrappeAsync(*contexte, requete);
}

// Gives the present results their counterparts, which the sort, the mode 3 filter and the crossed
// texts then read through DonneComparaison(). Nothing happens until results, a crossing word and
// an interface are all there.
void CtrlCombinatoire::Croise()
{
    if (!resultats || !motCroisement || !interface)
        return;
    // The comparison frees the previous counterparts the window's rows point to.
    ++generation;
    interface->CompareCombisAvecAutreMot(resultats.get(), motCroisement.get());
}

void CtrlCombinatoire::ChangeModeRecherche(UniChaine const &texte)
{
    ModeRecherche = 3;
    // When the text is that of the present crossing word, that word is kept: looking it up again
    // could replace an entry set through MetsMotCroisement with another of the same spelling.
    if (!(motCroisement && motCroisement->ChaineMot().Egal(texte))) {
        motCroisement.reset();
        UniChaine const propre = texte.NettoieBlancs();
        // The second argument is a mask with one bit per language: a language numbered 1 gives 1
        // << 1, which is 2. A text of blanks only is not looked up and leaves no crossing word.
        if (interface && !propre.EstVide())
            motCroisement.reset(
                interface->DonneMeilleurMotResultat(propre, 1u << static_cast<unsigned>(DonneLangue())));
    }
    Croise();
}

// Takes ownership of the word, so the caller must not delete it; null removes the crossing word.
void CtrlCombinatoire::MetsMotCroisement(InterfaceRovavo_MotResultat *mot)
{
    ModeRecherche = 3;
    motCroisement.reset(mot);
    Croise();
}

// ---- Sort and filter ----

int CtrlCombinatoire::ComparePourTri(CombiAffichee *a, CombiAffichee *b, int critere, int ordre) const
{
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    int resultat = 0;
    switch (critere) {
    case kTriScore:
        resultat = a->CompareScore(*b);
        break;
    // Only the first translation counts. A combination without one compares as an empty text.
    case kTriTraduction: {
        auto const premiere = [](CombiAffichee const *c) {
            std::vector<TraductionCombiAffichee *> const &t = c->DonneTraductions();
            return t.empty() || !t.front() ? UniChaine() : t.front()->DonneTexte();
        };
        resultat = premiere(a).CompareLocale(premiere(b));
        break;
    }
    // A combination without a counterpart counts as strength 0 here, whereas the sort by
    // difference puts it in a group of its own.
    case kTriForceCroisee: {
        CombiAffichee const *const ca = a->DonneComparaison();
        CombiAffichee const *const cb = b->DonneComparaison();
        resultat = Signe(ca ? ca->DonneForceRelative() : 0.f, cb ? cb->DonneForceRelative() : 0.f);
        break;
    }
    // Compares how much stronger each combination is with the headword than with the crossing
    // word. With 0.8 against 0.3 for a and 0.6 against 0.5 for b, the gaps are 0.5 and 0.1, so a
    // comes after b. Those without a counterpart come before the others, or after them in order 2.
    case kTriDifference: {
        CombiAffichee const *const ca = a->DonneComparaison();
        CombiAffichee const *const cb = b->DonneComparaison();
        if (!ca)
            resultat = cb ? -1 : 0;
        else if (!cb)
            resultat = 1;
        else
            resultat = Signe(a->DonneForceRelative() - ca->DonneForceRelative(),
                             b->DonneForceRelative() - cb->DonneForceRelative());
        break;
    }
    // The markup is removed first, so that tags play no part in the alphabetical order.
    case kTriTexteCroise: {
        auto const texte = [this](CombiAffichee *c) {
            CombiAffichee const *const autre = c->DonneComparaison();
            return autre ? autre->DonneTexteCombiCroisee(motCourant.get()).NettoieHTML() : UniChaine();
        };
        resultat = texte(a).CompareLocale(texte(b));
        break;
    }
    // A sort by text lands here with a result of 0 and is settled by the text comparison at the
    // end.
    default:
        break;
    }
    // Brought down to a sign before the reversal, as the comparisons above may return values of
    // any size.
    if (resultat < 0)
        resultat = -1;
    else if (resultat > 0)
        resultat = 1;
    if (ordre == 2)
        resultat = -resultat;
    if (resultat != 0)
        return resultat;
    // Ties are settled by the text, in ascending order even when the criterion is reversed: with
    // equal scores in order 2, "a" still comes before "b". Only the sort by text itself is turned
    // round.
    int const texte = a->CompareTexte(*b);
    return ordre == 2 && critere == kTriTexte ? -texte : texte;
}

// The two masks apply in every mode: 0 switches a mask off, otherwise one shared bit is enough.
// The text test comes last because it is the costly one.
bool CtrlCombinatoire::AccepteCombi(CombiAffichee *item, FiltreCombi filtre) const
{
    if (!item)
        return false;
    if (filtre.DegreRecherche != 0 && (filtre.DegreRecherche & item->DonneTraitFortFaiblePourDico()) == 0)
        return false;
    if (filtre.ValeurRecherche != 0 && (filtre.ValeurRecherche & item->DonneTraitPositifNegatifPourDico()) == 0)
        return false;
    UniChaine const motif = NormalisePourFiltre(filtre.texte);
    // An empty text accepts whatever passed the masks, in mode 3 as well, where the counterpart is
    // then not looked at.
    if (motif.EstVide())
        return true;
    auto const dansCombi = [&] { return TextesNormalises(item).first.Contient(motif, kSansCasseNiAccent); };
    auto const dansTraductions = [&] { return TextesNormalises(item).second.Contient(motif, kSansCasseNiAccent); };
    // Mode 0 looks in the combination and its translations, 1 in the combination only, 2 in the
    // translations only. Mode 3 does not search for the text: it keeps the combinations that have
    // a counterpart.
    switch (filtre.modeRecherche) {
    case 0:
        return dansCombi() || dansTraductions();
    case 1:
        return dansCombi();
    case 2:
        return dansTraductions();
    case 3:
        return item->DonneComparaison() != nullptr;
    default:
        return true;
    }
}

// Normalises both texts of a combination on first use and keeps them, since the filter would
// otherwise rebuild them for each row at each change of the text. The first of the pair is the
// combination, the second its translations. The entries last until RemplaceResultats clears them.
std::pair<UniChaine, UniChaine> const &CtrlCombinatoire::TextesNormalises(CombiAffichee const *item) const
{
    auto trouve = textesNormalises.find(item);
    if (trouve == textesNormalises.end())
        trouve = textesNormalises
                     .emplace(item, std::pair{NormalisePourFiltre(item->DonneTexteCombi(motCourant.get())),
                                              NormalisePourFiltre(item->DonneTraductionsTexte())})
                     .first;
    return trouve->second;
}

// ---- Texts ----

UniChaine CtrlCombinatoire::DonneTitreCroisement(int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte || !motCroisement)
        return UniChaine();
    UniChaine const texte =
        UniChaine(u"<b>") + motCroisement->ChaineMot() + UniChaine(u"</b>, ") + motCroisement->ChaineCateg();
    return InterfaceRovavo::DonneTitreOuvrage(*contexte, kOuvrageCooccurrences, nombre, EstAccesControle(), texte,
                                              langueAffichage, true);
}

// The label names what the command will do, not the present setting: with translations shown it
// offers to hide them. Without preferences it offers to show them.
UniChaine CtrlCombinatoire::DonneLibelleAffichageTraductions() const
{
    PrefsLingPub const *const prefs = DonnePrefs();
    return Traduis(prefs && prefs->DonneAfficheTraductionsCooc() ? "Masquer les traductions"
                                                                 : "Afficher les traductions");
}

// A null item stands for the headword, whose own text is then returned. The case is matched to the
// headword's in both cases.
UniChaine CtrlCombinatoire::DonneTexteCombiSelectionnee(CombiAffichee const *item) const
{
    UniChaine texte = item ? item->DonneTexteCombi(motCourant.get()) : DonneTexteMotCourant();
    if (motCourant)
        UniformiseCasse(motCourant->ChaineMot(), texte);
    return texte;
}

UniChaine CtrlCombinatoire::DonneTexteCombi(CombiAffichee const *item) const
{
    return item ? item->DonneTexteCombi(motCourant.get()) : UniChaine();
}

// The text is built around the crossing word here, where DonneTexteCombi builds it around the
// headword.
UniChaine CtrlCombinatoire::DonneTexteCombiCroisee(CombiAffichee const *item) const
{
    return item ? item->DonneTexteCombiCroisee(motCroisement.get()) : UniChaine();
}

UniChaine CtrlCombinatoire::DonneMarquesCombi(CombiAffichee const *item) const
{
    return item ? item->DonneChaineMarques() : UniChaine();
}

// The result lies between 0 and 1: 1.3 gives 1 and -0.2 gives 0. The test for a finite number must
// come before the clamping, because a NaN fails both comparisons there and would go through
// unchanged; infinity gives 0, not 1.
float CtrlCombinatoire::DonneForceCombi(CombiAffichee const *item) const
{
    if (!item)
        return 0.f;
    float const force = item->DonneForceRelative();
    // The bars take what the data give; a strength that is no number is none.
    if (!std::isfinite(force))
        return 0.f;
    return force < 0.f ? 0.f : (force > 1.f ? 1.f : force);
}

UniChaine CtrlCombinatoire::DonneTexteCollocatif(CombiAffichee const *item) const
{
    if (!item || !item->DonneMotCollocatif())
        return UniChaine();
    return item->DonneChaineCollocatif();
}

UniChaine CtrlCombinatoire::DonneTexteTriMot(InterfaceRovavo_MotResultat const *mot) const
{
    return mot ? mot->ChaineMotPourTri() : UniChaine();
}

// ---- Panes ----

OptionsXSL CtrlCombinatoire::DonneOptionsPanneaux() const
{
    PrefsLingPub const *const prefs = DonnePrefs();
    auto const police = prefs && static_cast<int32_t>(prefs->DonneAffichagePolice()) == 2 ? OptionsXSL::kPoliceAvenir
                                                                                         : OptionsXSL::kPoliceReguliere;
    int32_t const plateforme = prefs ? static_cast<int32_t>(prefs->DonnePlateforme()) : 0;
    struct Ligne {
        int32_t format, presentation;
        unsigned v1, v2, v3, v4;
    };
    Ligne l{3, 2, 0, 0, 0, 0};
    OptionsXSL::ListeClassesCSS classes;
    switch (plateforme) {
    case 1:
        l = {0, 0, 80, 2, 32, 0};
        classes.Ajoute(UniChaine(u"ajustementsContenu"));
        break;
    case 2:
        l = {0, 0, 72, 2, 0, 0};
        classes.Ajoute(UniChaine(u"ajustementsPhylactere"));
        classes.Ajoute(UniChaine(u"ajustementsiPhone"));
        break;
    case 3:
        l = {3, 2, 4, 5, 0, 2};
        break;
    case 4:
        l = {3, 2, 1, 5, 0, 0};
        break;
    case 5:
        l = {3, 2, 2, 5, 0, 0};
        break;
    default:
        break;
    }
    return OptionsXSL(police, static_cast<OptionsXSL::eFormatAffichage>(l.format), OptionsXSL::kModeClair,
                      OptionsXSL::kEnteteDefile, static_cast<OptionsXSL::eOptionPresentation>(l.presentation),
                      OptionsXSLAjustements(l.v1), OptionsXSLJavaScript(l.v2), OptionsXSLSupplementaires(l.v3),
                      OptionsXSLDegrades(l.v4), classes);
}

// Identifies the collocate by the headword and the combination's number. The engine reports
// through trouve which kind of content it has, and this picks the locution or the definition
// layout. When nothing can be made the text is left as it was, so the caller should empty it
// beforehand.
void CtrlCombinatoire::DonneDefinitionCollocatif(CombiAffichee const *item, UniChaine &texte) const
{
    if (!item || !interface || !motCourant)
        return;
    bool trouve = false;
    std::unique_ptr<XMLGenerateurDefinitions> const generateur(
        interface->DonneGenerateurDefCollocatif(motCourant.get(), item->DonneNoCombi(), trouve));
    if (!generateur)
        return;
    texte = generateur->DonneXMLComplet(trouve ? XMLGenerateurGenerique::tcLocutionsSecondaires
                                               : XMLGenerateurGenerique::tcDefinitionsSecondaires,
                                        DonneOptionsPanneaux());
}

// Works from the collocate as a word in its own right, so no headword is needed. The preferences
// are those the interface advises for that collocate, not for the headword. Without a generator
// the text is left untouched.
void CtrlCombinatoire::DonneDefinitionsDuCollocatif(CombiAffichee const *item, UniChaine &texte) const
{
    InterfaceRovavo_MotResultat const *const collocatif = item ? item->DonneMotCollocatif() : nullptr;
    if (!collocatif || !interface)
        return;
    PreferencesOuvrage prefsOuvrage;
    interface->MetsPrefsOuvrageConseillees(collocatif, prefsOuvrage);
    PreferencesDefinition prefsDefinition;
    interface->MetsPrefsDefinitionConseillees(collocatif, prefsDefinition);
    std::unique_ptr<XMLGenerateurDefinitions> const generateur(
        interface->DonneGenerateurDef(collocatif, false, true, prefsOuvrage, prefsDefinition));
    if (generateur)
        texte = generateur->DonneXMLComplet(XMLGenerateurGenerique::tcDefinitionsSecondaires, DonneOptionsPanneaux());
}

void CtrlCombinatoire::DonneContenuDefinitionTraduction(CombiAffichee const *item, UniChaine &texte) const
{
    if (!item || !interface || !motCourant)
        return;
    texte = interface->DonneContenuCoocDefinitionTraduction(motCourant.get(), item->DonneNoCombi(),
                                                            DonneOptionsPanneaux())
                .html;
}

// Writes only the examples of this combination, as it is passed to the generator with the
// headword. The text stays unchanged if there is no generator.
void CtrlCombinatoire::DonneCitationsCombi(CombiAffichee *item, UniChaine &texte) const
{
    if (!item || !interface || !motCourant)
        return;
    std::unique_ptr<XMLGenerateurCitations> const generateur(
        interface->DonneGenerateurCitations(motCourant.get(), item));
    if (generateur)
        texte = generateur->DonneXMLExemplesCooc();
}

// Unlike the other pane methods it reports whether the text was written: false for a translation
// without a target or a generator, with the text left alone.
bool CtrlCombinatoire::DonneCitationsTraduction(TraductionCombiAffichee const *traduction, UniChaine &texte) const
{
    if (!traduction || !interface || !traduction->ACible())
        return false;
    std::unique_ptr<XMLGenerateurCitations> const generateur(interface->DonneGenerateurCitations(traduction));
    if (!generateur)
        return false;
    texte = generateur->DonneXMLExemplesCooc();
    return true;
}

// ---- Double click ----

InterfaceRovavo_MotResultat const *CtrlCombinatoire::DonneMotCollocatifAOuvrir(CombiAffichee const *item)
{
    InterfaceRovavo_MotResultat const *const collocatif = item ? item->DonneMotCollocatif() : nullptr;
    if (!collocatif)
        return nullptr;
    motAOuvrir.reset();
    if (OuvrableTelQuel(collocatif)) {
        motAOuvrir.reset(collocatif->Clone());
    } else {
        UniChaine const texte = collocatif->ChaineMot();
        unsigned position = 0;
        // A collocate that is no entry is worth a search only if it has several words: one without
        // a space gives null, while one with a space is replaced by the word the interface finds
        // most relevant in it.
        if (!interface || !texte.Contient(UniChaine(u" "), &position, 0))
            return nullptr;
        motAOuvrir.reset(interface->DonneMotLePlusPertinentPourLocution(texte, collocatif->DonneLangue()));
        if (!motAOuvrir)
            return nullptr;
    }
    // The headword's own page is already open, so a collocate equivalent to it gives nothing to
    // open.
    if (motCourant && motAOuvrir->MotEquivalent(motCourant.get()))
        return nullptr;
    return motAOuvrir.get();
}

// Gives the word to open for the translations, and through numero the target of the first
// translation when that target is not a word. The two are independent: the word can be null while
// numero is set, and numero is 0 when there is no such target.
InterfaceRovavo_MotResultat const *CtrlCombinatoire::DonneMotTraduction(CombiAffichee const *item, int32_t &numero)
{
    numero = 0;
    std::vector<TraductionCombiAffichee *> const &traductions = TraductionsDe(item);
    if (traductions.empty() || !interface)
        return nullptr;
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const mots =
        TraductionCombiAffichee::MotResultatPourTraductions(traductions, interface.get());
    PrefsLingPub const *const prefs = DonnePrefs();
    bool const multilingue = prefs && prefs->DonneEstMultilingue();
    InterfaceRovavo_MotResultat const *choix = nullptr;
    for (auto const &mot : mots) {
        if (!OuvrableTelQuel(mot.get()))
            continue;
        // A sole word is taken at once; among several, a translation of the headword is preferred
        // if the preferences are multilingual. Take three words where the first cannot be opened
        // and only the third is such a translation: the third is chosen, or the second, through
        // the loop below, when not multilingual.
        if (mots.size() == 1 || (multilingue && EstTraductionDuMot(mot.get()))) {
            choix = mot.get();
            break;
        }
    }
    if (!choix)
        for (auto const &mot : mots)
            if (OuvrableTelQuel(mot.get())) {
                choix = mot.get();
                break;
            }
    // The list of words ends with this method, so the choice has to be copied to outlive it.
    motAOuvrir.reset(choix ? choix->Clone() : nullptr);
    bool estMot = false;
    int32_t cible = 0;
    if (traductions.front() && traductions.front()->DonneCible(estMot, cible) && cible != 0 && !estMot)
        numero = cible;
    return motAOuvrir.get();
}

bool CtrlCombinatoire::TesteCombi(CombiAffichee const *item) const { return item && item->EstLocutionRiche(); }

// The word comes from the item as a new object and motAOuvrir takes it over. When there is none, a
// word lent out earlier stays in place.
InterfaceRovavo_MotResultat const *CtrlCombinatoire::DonneMotCombi(CombiAffichee const *item)
{
    if (!item || !interface)
        return nullptr;
    InterfaceRovavo_MotResultat *const mot = item->DonneMotResultatLocution(interface.get());
    if (!mot)
        return nullptr;
    motAOuvrir.reset(mot);
    return mot;
}

// The list belongs to the controller and is emptied at the next call, so the caller must not keep
// the reference for later use. It is empty unless the preferences are multilingual.
std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &
CtrlCombinatoire::DonneMotsTraductions(CombiAffichee const *item)
{
    motsTraductions.clear();
    PrefsLingPub const *const prefs = DonnePrefs();
    if (prefs && prefs->DonneEstMultilingue() && interface)
        motsTraductions =
            TraductionCombiAffichee::MotResultatsUniquesPourTraductions(TraductionsDe(item), interface.get());
    return motsTraductions;
}

// ---- States ----

EtatAbstrait *CtrlCombinatoire::CreeEtat()
{
    auto *const etat = new EtatCombinatoire();
    etat->TypeDictionnaire = QorvDefs::kDicoCooccurrences;
    if (motCourant && !motCourant->EstVide()) {
        etat->ChaineCourante = motCourant->ChaineMot();
        etat->FragmentEncoday = motCourant->DonneFragmentEncoday(false);
    }
    etat->NoCombi = NoCombi;
    etat->ChaineRecherche = ChaineRecherche;
    etat->DegreRecherche = DegreRecherche;
    etat->ValeurRecherche = ValeurRecherche;
    etat->ModeRecherche = ModeRecherche;
    // The crossing word is saved only while mode 3 is on, so a word left over from an earlier
    // crossing does not come back with the state.
    if (motCroisement && ModeRecherche == 3)
        etat->FragmentEncodayMotCroisement = motCroisement->DonneFragmentEncoday(false);
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}

// A state of another type, or null, clears the search and the crossing but leaves NoCombi as it
// is.
void CtrlCombinatoire::RetablisEtat(EtatAbstrait const *etat)
{
    if (auto const *const combi = dynamic_cast<EtatCombinatoire const *>(etat)) {
        NoCombi = combi->NoCombi;
        ChaineRecherche = combi->ChaineRecherche;
        DegreRecherche = combi->DegreRecherche;
        ValeurRecherche = combi->ValeurRecherche;
        ModeRecherche = combi->ModeRecherche;
        // The crossing word is looked up again from its fragment and can end up null. The results
        // are not crossed here: RafraichisSiNecessaire does it when it fetches the new ones.
        motCroisement.reset(interface && !combi->FragmentEncodayMotCroisement.EstVide()
                                ? interface->MotResultatAvecFragmentEncoday(combi->FragmentEncodayMotCroisement,
                                                                            nullptr, false, false)
                                : nullptr);
    } else {
        ChaineRecherche = UniChaine();
        motCroisement.reset();
        DegreRecherche = 0;
        ValeurRecherche = 0;
        ModeRecherche = 0;
    }
    if (proprietaire)
        proprietaire->RetablisEtat(this, etat);
}

// Builds a state from the parameters of a link without touching the controller's own fields. The
// state is returned even when the link holds nothing usable, with only its type set, and it
// belongs to the caller.
EtatAbstrait *CtrlCombinatoire::CreeEtatPourLien(ParametresLien const &parametres)
{
    auto *const etat = new EtatCombinatoire();
    etat->TypeDictionnaire = QorvDefs::kDicoCooccurrences;
    std::optional<UniChaine> const fragment = TrouveValeurParametreDeLien(parametres, std::string("fragment"));
    std::optional<UniChaine> const mot = TrouveValeurParametreDeLien(parametres, std::string("mot"));
    std::optional<UniChaine> const langue = TrouveValeurParametreDeLien(parametres, std::string("langue"));
    // A fragment takes priority over a word and a language. If it is present but cannot be found,
    // the link's word is not tried in its place.
    if (fragment) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const trouve(
            interface ? interface->MotResultatAvecFragmentEncoday(*fragment, nullptr, false, false) : nullptr);
        if (trouve) {
            etat->FragmentEncoday = *fragment;
            etat->ChaineCourante = trouve->ChaineMot();
            etat->IdFlexion = trouve->DonneClePrimaire(kClePrimaireFormeFlechie);
            if (std::optional<UniChaine> const numero =
                    TrouveValeurParametreDeLien(parametres, std::string("numeroCombi")))
                etat->NoCombi = numero->DonneEntier();
        }
    } else if (mot && langue) {
        // Without a fragment the state carries a plain search: the trimmed text, the options
        // listed below turned off and a language. Both parameters are required. "fr" gives French
        // and any other value gives English.
        UniChaine const texte = mot->NettoieBlancs();
        etat->ChaineMot = texte;
        etat->ChaineCourante = texte;
        InterfaceRovavo_OptionRecherche &o = etat->OptionRecherche;
        o.RechercheEclair = o.InterjectionEnTete = o.OptionConvertisseur1 = o.OptionConvertisseur2 = false;
        o.TousLesResultats = o.ChangementLangue = false;
        o.Langue = langue->Egal(UniChaine(u"fr")) ? eLangue::Francais : eLangue::Anglais;
    }
    return etat;
}
