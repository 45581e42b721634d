// The linguistic settings' accessors on the real catalogue: every accessor must
// reach the node of its own key (keys typed here again, apart from the contract
// and the declarations; a structural node by its title, under its parent's
// title, or by its position when it has no title), read and write its value,
// and stop in debug builds when a catalogue is out of step.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

// The real catalogue, with its tables open to the tests that put it out of step.
class CatalogueOuvert : public ReglagesLing {
public:
    explicit CatalogueOuvert(ContextePerso const &contexte) : ReglagesLing(contexte) {}
    // Gives write access to the catalogue's own tables, not to a copy, so that a test can add,
    // remove or replace a node before calling an accessor.
    std::vector<Tableau> &Listes() { return tableaux; }
};

// A catalogue built for one test, with the context it remembers.
struct Catalogue {
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Initialised after the context and destroyed before it, by order of declaration. Swapping the
    // two members would build the catalogue on a context that does not exist yet.
    CatalogueOuvert r{contexte};
};

// The node of a key, found by walking every table (not through an index).
Reglage *ParCle(ReglagesLing const &r, std::string_view cle)
{
    // The key is decoded once, before the walk, so that it compares with the nodes' raw keys as
    // the same string type. Keys and titles in this file may hold accented letters.
    UniChaine const attendue(std::string(cle), UniChaine::kCodageUTF8);
    // Tables are walked in order and the first match wins, which is sound as long as keys are
    // unique; the contract test below checks that for its entries. Nodes with an empty key are
    // skipped, so an empty request finds nothing.
    for (auto const &tableau : r.DonneTableaux())
        for (Reglage *n : tableau)
            if (!n->DonneCleBrute().EstVide() && n->DonneCleBrute() == attendue)
                return n;
    // Null tells the caller that the key is absent, and the tests assert on it before they use the
    // node.
    return nullptr;
}

// The node that a locator names: "@t.i" a position; a key; "Title" or
// "Parent title/Title" a node without key, which must be the only one so titled.
Reglage *Noeud(ReglagesLing const &r, std::string_view quoi)
{
    // A position is read as decimal numbers on both sides of the dot: "@12.0" gives table 12,
    // index 0. A position outside the tables makes at() throw, which fails the test instead of
    // reading past the end.
    if (quoi.starts_with('@')) {
        std::size_t point = quoi.find('.');
        unsigned int t = std::stoul(std::string(quoi.substr(1, point - 1)));
        unsigned int i = std::stoul(std::string(quoi.substr(point + 1)));
        return r.DonneTableaux().at(t).at(i);
    }
    // Keys are tried before titles, so a locator that happens to be both would give the node with
    // that key.
    if (Reglage *n = ParCle(r, quoi))
        return n;
    // Without a slash, the parent stays empty and the whole locator is the title, as in
    // "Tournures".
    std::string_view parent, titre = quoi;
    // The split is at the first slash: "Langue/Auteur" gives the parent "Langue" and the title
    // "Auteur". The parent is needed where a title occurs more than once, as "Général" does under
    // "Correcteur", "Langue" and "Typographie".
    if (std::size_t barre = quoi.find('/'); barre != std::string_view::npos) {
        parent = quoi.substr(0, barre);
        titre = quoi.substr(barre + 1);
    }
    Reglage *trouve = nullptr;
    for (auto const &tableau : r.DonneTableaux())
        for (Reglage *n : tableau) {
            // A node that has a key is passed over even if its title matches: it has to be named
            // by its key.
            if (!n->DonneCleBrute().EstVide() || n->DonneTitreBrut().Chaine() != titre)
                continue;
            // When a parent title is given, a node without a parent cannot match. When none is
            // given, the node may stand anywhere, with or without a parent.
            if (!parent.empty() && (n->DonneParent() == nullptr || n->DonneParent()->DonneTitreBrut().Chaine() != parent))
                continue;
            // A second match makes the locator ambiguous, and null then fails the test. Returning
            // the first one could let an accessor pass on the wrong panel.
            if (trouve != nullptr)
                return nullptr;
            trouve = n;
        }
    // Still null when no title matched.
    return trouve;
}

// One accessor that returns a node, with the node it must reach.
struct CasNoeud {
    char const *nom;
    // Despite its name, this takes the three forms that Noeud reads: a position, a key or a title.
    char const *cle;
    std::function<Reglage *(ReglagesLing const &)> accesseur;
};

// The accessor's name is written once and used twice, as the text shown on failure and as the call
// itself, so the two cannot drift apart. An accessor that is renamed or removed stops the build
// here.
#define NOEUD(nom, cle) CasNoeud{#nom, cle, [](ReglagesLing const &r) { return r.nom(); }}

// Two accessors may share a locator, and then both must return the same node: PanneauPourMonUsage
// and PanneauPourMonStyle do, as do PanneauMaisonComplementsUtilisateur and
// ComplementsUtilisateur. Titles have to match character for character, including the typographic
// apostrophe and the single ellipsis character in the list of compatible programs.
CasNoeud const kNoeuds[] = {
    NOEUD(PanneauCorrecteurGeneral, "Correcteur/Général"),
    NOEUD(PanneauCorrecteurExclusions, "Correcteur/Exclusions"),
    NOEUD(PanneauCorrecteurAlertesMasquees, "Correcteur/Alertes masquées"),
    NOEUD(PanneauCorrecteurVigimel, "Correcteur/Vigimel!"),
    NOEUD(PanneauLingGenerale, "Langue/Général"),
    NOEUD(PanneauLingAuteur, "Langue/Auteur"),
    NOEUD(PanneauPourMonUsage, "Langue/Langage"),
    NOEUD(PanneauPourMonStyle, "Langue/Langage"),
    NOEUD(PanneauLingConfusions, "Langue/Confusions"),
    NOEUD(PanneauLingMajuscules, "Langue/Majuscules"),
    NOEUD(PanneauLingPonctuation, "Langue/Ponctuation"),
    NOEUD(PanneauPourMaTypo, "Typographie/Général"),
    NOEUD(PanneauTypoEspaces, "Typographie/Espaces"),
    NOEUD(PanneauTypoConventions, "Typographie/Conventions"),
    NOEUD(ReglageFiltreDialoguesLangue, "reglages.Dialogues.filtreDialoguesLangue"),
    NOEUD(ReglageFiltreDialoguesStyle, "reglages.Dialogues.filtreDialoguesStyle"),
    NOEUD(ReglageReformulerAutoRuptures, "preferences.interfaceCorrecteur.ReformulationAutoRuptures"),
    NOEUD(ReglageVigimelPiecesJointes, "vigimel.detectionPiecesJointes"),
    NOEUD(ReglageVigimelCorrection, "vigimel.correctionAutomatique"),
    NOEUD(ReglageVigimelTypo, "vigimel.typographie"),
    NOEUD(ReglageVigimelTonVexant, "vigimel.detectionTonVexant"),
    NOEUD(ReglageVigimelListeLogiciels, "Activation de l’Vigimel!/Liste des logiciels compatibles…"),
    NOEUD(ReglageVigimelExclusTexteRepris, "reglages.balises.exclureTexteReprisCourriel"),
    NOEUD(ReglageVigimelExclureAdresses, "vigimel.exclureAdresseDestination"),
    NOEUD(ReglageVigimelAdressesExclues, "vigimel.adressesAExclure"),
    NOEUD(PanneauMaisonMotsIgnores, "MotsIgnores"),
    NOEUD(DonneNiveauFiltrage, "dictionnairesFiltrerContenuAdulte"),
    NOEUD(DonneFiltrerContenuAdulteWikipedia, "wikipediaFiltrerContenuAdulte"),
    NOEUD(DonneGroupeControleDAccesAudio, "Contenu audio"),
    NOEUD(DonneDesactiverAudioDico, "dictionnairesDesactiverAudio"),
    NOEUD(DonneGroupeControleDAccesReformulation, "Reformulation"),
    NOEUD(DonneDesactiverReformulation, "correcteurDesactiverReformulation"),
    NOEUD(DonneAccesComplementGlobal, "complementsRecherche.reglageGlobal"),
    NOEUD(DonneAccesWikipedia, "complementsRecherche.wikipediaAccesPermis"),
    NOEUD(DonneAccesMoteurCartes, "complementsRecherche.accesMoteurCartes"),
    NOEUD(MoteurGDT, "complementsRecherche.moteurGDT"),
    NOEUD(MoteurTermium, "complementsRecherche.moteurTermium"),
    NOEUD(MoteurGoogleNgrams, "complementsRecherche.moteurGoogleNgrams"),
    NOEUD(MoteurGoogleTrends, "complementsRecherche.moteurGoogleTrends"),
    NOEUD(MoteurUNTerm, "complementsRecherche.moteurUNTerm"),
    NOEUD(MoteurAcademieMedecine, "complementsRecherche.moteurAcademieMedecine"),
    NOEUD(MoteurAcademiePharmacie, "complementsRecherche.moteurAcademiePharmacie"),
    NOEUD(DonneAccesRechercheWeb, "complementsRecherche.accesRechercheWeb"),
    NOEUD(MoteurRechercheExterne, "complementsRecherche.moteurRecherche"),
    NOEUD(ReglageEspaceFine, "Espace fine"),
    NOEUD(ReglageLangueMaternelle, "reglages.auteur.langueMaternelle"),
    NOEUD(PanneauMaisonComplementsUtilisateur, "complementsRecherche.complementsUtilisateur"),
    NOEUD(ComplementsUtilisateur, "complementsRecherche.complementsUtilisateur"),
    NOEUD(MoteurCartes, "complementsRecherche.moteurCartes"),
    NOEUD(ReglageQuorvelWeb, "Quorvel Web"),
    NOEUD(ReglageInterfaceApparenceQuorvelWeb, "Interface/Apparence"),
    NOEUD(ReglageQuorvelWebAdmin, "@12.0"),
    NOEUD(DonneDesactiverTraductionsDico, "qweb.dictionnairesDesactiverTraductions"),
    NOEUD(ReglageHorsArborescence, "@13.0"),
    NOEUD(ReglageAfficherAlertes, "reglages.reglRapides.alertes"),
    NOEUD(ReglageLangueMaternelleInitialisay, "reglages.langueMaternelleInitialisay"),
    NOEUD(ReglageDicoPersoSerialisay, "dicoPerso.chaineDicoPerso"),
    NOEUD(ReglageDicoAlerteSerialisay, "dicoPerso.chaineDicoAlerte"),
    NOEUD(ReglageDicoPersoOrganisationSerialisay, "dicoPerso.chaineDicoPersoOrganisation"),
    NOEUD(ReglageDicoAlerteOrganisationSerialisay, "dicoPerso.chaineDicoAlerteOrganisation"),
    NOEUD(ReglageDicoPersoAChargerSerialisay, "dicoPerso.chaineDicoPersoACharger"),
    NOEUD(ReglageDicoAlerteAChargerSerialisay, "dicoPerso.chaineDicoAlerteACharger"),
    NOEUD(ReglageCheminAlertesMasquees, "alertesMasquees.cheminAlertesMasquees"),
    NOEUD(ReglageStyleRepetitions, "Répétitions"),
    NOEUD(ReglageStyleTournures, "Tournures"),
    NOEUD(ReglageStyleVocabulaire, "Vocabulaire"),
    NOEUD(ReglageLisibilite, "Lisibilité"),
    NOEUD(ReglageInclusivite, "Inclusivité"),
    NOEUD(ReglagePragmatique, "Pragmatique"),
    NOEUD(ReglageSemantique, "Sémantique"),
    NOEUD(OptionsTriRepetitions, "reglages.style.repetitions.ordre"),
    NOEUD(OptionsTriPhrasesAverbales, "reglages.style.verbeAbsent.ordre"),
    NOEUD(OptionsTriPhrasesLongues, "reglages.lisibilite.phrasesLongues.ordre"),
    NOEUD(OptionsTriMotsRares, "reglages.lisibilite.motsRares.ordre"),
    NOEUD(OptionsTriHomophonie, "reglages.inspection.homonymie.homophonie.ordre"),
    NOEUD(OptionsTriMotsRecurrents, "reglages.filtreMots.ordre"),
    NOEUD(OptionsTriChampsLexicaux, "reglages.filtreChampsLexicaux.ordre"),
    NOEUD(OptionsTriEtymologie, "reglages.filtreEtymologie.ordre"),
};
#undef NOEUD

// One boolean reading with the key of the node it must follow. The key is looked up with ParCle,
// so a title or a position would not work here.
struct CasBooleen {
    char const *nom;
    char const *cle;
    std::function<bool(ReglagesLing const &)> lis;
};

#define BOOLEEN(nom, cle) CasBooleen{#nom, cle, [](ReglagesLing const &r) { return r.nom(); }}

// A new boolean accessor is covered by adding one row, since the test that walks this table has no
// case of its own.
CasBooleen const kBooleens[] = {
    BOOLEEN(RetourDeChariotEstFinDePhrase, "reglages.general.retourDeChariotEstFinDePhrase"),
    BOOLEEN(RetourDeChariotEstFinDePara, "reglages.general.retourDeChariotEstFinDeParagraphe"),
    BOOLEEN(SignalerBlocsLangue, "preferences.interfaceCorrecteur.identifierLanguesMarge"),
    BOOLEEN(SignalerBlocsDialogue, "preferences.interfaceCorrecteur.identifierDialoguesMarge"),
    BOOLEEN(TraiteDetectionsMultiples, "preferences.interfaceCorrecteur.detectionsMultiples"),
    BOOLEEN(CorrigeLangueEtTypo, "preferences.interfaceCorrecteur.prefereModeTout"),
    BOOLEEN(CorrigeLesMotsEntiers, "preferences.interfaceCorrecteur.motsEntiers"),
    BOOLEEN(ReformulerAutoRuptures, "preferences.interfaceCorrecteur.ReformulationAutoRuptures"),
    BOOLEEN(DonneConserverDonneesEtatCorr, "preferences.correcteur.caches.conserverDonneesDeCorrection"),
    BOOLEEN(VigimelPiecesJointes, "vigimel.detectionPiecesJointes"),
    BOOLEEN(VigimelTientCompteDeTypo, "vigimel.typographie"),
    BOOLEEN(VigimelTonVexant, "vigimel.detectionTonVexant"),
    BOOLEEN(ExclusTexteReprisCourriel, "reglages.balises.exclureTexteReprisCourriel"),
    BOOLEEN(MarquerMotsIgnores, "reglages.motsTus.marquerMotsIgnores"),
    BOOLEEN(AffichePhonetiqueConj, "bibliotheque.conjPhonetique"),
    BOOLEEN(ReglRapideAlertes, "reglages.reglRapides.alertes"),
    BOOLEEN(AfficheTraductionsDefs, "reglages.traduction.affichageDefs"),
    BOOLEEN(AfficheTraductionsCooc, "reglages.traduction.affichageCooc"),
    BOOLEEN(AffichePhonetiqueDefs, "reglages.definitions.affichagePhonetique"),
    BOOLEEN(DicoAlerteDefautInitialisay, "dicoPerso.dicoAlerteDefautCree"),
    BOOLEEN(DicoPersoDefautInitialisay, "dicoPerso.dicoPersoDefautCree"),
    BOOLEEN(DonneConserverEtatCorrDocAnonyme, "preferences.correcteur.caches.docNonEnregistres"),
    BOOLEEN(SurlignePrepositions, "preferences.definitions.surlignerPrepositions"),
    BOOLEEN(AfficheExemplesSupplementaires, "preferences.definitions.exemplesSupplementaires"),
    BOOLEEN(CorrectionNeuronaleActive, "reglages.correctionNeuronale"),
    BOOLEEN(SujetConjugEstMasculin, "reglages.conjug.sujetMasculin"),
    BOOLEEN(AfficheDefsDesLocutions, "reglages.locutions.afficheDefinitions"),
    BOOLEEN(AfficheDecoupageSyll, "reglages.definitions.afficherDecoupageSyll"),
    BOOLEEN(RepetitionsFiltreIntelligent, "reglages.style.repetitions.filtreIntelligent"),
    BOOLEEN(RepetitionsMotsMemeFamille, "reglages.style.repetitions.famille"),
    BOOLEEN(RepetitionsInclNoms, "reglages.style.repetitions.inclureNoms"),
    BOOLEEN(RepetitionsInclAdjectifs, "reglages.style.repetitions.inclureAdjectifs"),
    BOOLEEN(RepetitionsInclVerbes, "reglages.style.repetitions.inclureVerbes"),
    BOOLEEN(DetecteVerbeTerneEtre, "reglages.style.verbesTernes.verbeEtre"),
    BOOLEEN(InclusiviteTexteOratoire, "reglages.inclusivite.texteOratoire"),
    BOOLEEN(QuiSigles, "reglages.pragmatique.qui.sigles"),
    BOOLEEN(CombienSommeDArgent, "reglages.pragmatique.combien.sommesDArgent"),
    BOOLEEN(CombienPourcentages, "reglages.pragmatique.combien.pourcentages"),
    BOOLEEN(CombienQtePrecises, "reglages.pragmatique.combien.qtePrecises"),
    BOOLEEN(CombienQteFloues, "reglages.pragmatique.combien.qteFloues"),
    BOOLEEN(QuandDates, "reglages.pragmatique.quand.dates"),
    BOOLEEN(QuandDeictiques, "reglages.pragmatique.quand.deictiques"),
    BOOLEEN(QuandAutres, "reglages.pragmatique.quand.autres"),
    BOOLEEN(OuCoordonnees, "reglages.pragmatique.ou.coordonnees"),
    BOOLEEN(OuNomPropres, "reglages.pragmatique.ou.nomsPropres"),
    BOOLEEN(OuDeictiques, "reglages.pragmatique.ou.deictiques"),
    BOOLEEN(OuAutres, "reglages.pragmatique.ou.autres"),
    BOOLEEN(SemantiquePosNie, "reglages.semantique.posNie"),
    BOOLEEN(SemantiqueAdj, "reglages.semantique.adjectifs"),
    BOOLEEN(SemantiqueAdv, "reglages.semantique.adverbes"),
    BOOLEEN(SemantiqueNoms, "reglages.semantique.noms"),
    BOOLEEN(SemantiqueVerbes, "reglages.semantique.verbes"),
    BOOLEEN(SemantiqueAutres, "reglages.semantique.autres"),
};
#undef BOOLEEN

// The writing side of the boolean settings: a setter and the key of the node that it must change.
struct CasMetsBooleen {
    char const *nom;
    char const *cle;
    std::function<void(ReglagesLing &, bool)> mets;
};

// The setter is called on a non-const catalogue and its result, if it has one, is dropped, so the
// row fits the void signature of the table.
#define METS_BOOLEEN(nom, cle) CasMetsBooleen{#nom, cle, [](ReglagesLing &r, bool v) { r.nom(v); }}

// Several keys here also stand in the table of readings, which tests the two directions apart: a
// getter and a setter that both used the same wrong node would agree with each other, but not with
// the key.
CasMetsBooleen const kMetsBooleens[] = {
    METS_BOOLEEN(MetsFiltrerContenuAdulteWikipedia, "wikipediaFiltrerContenuAdulte"),
    METS_BOOLEEN(MetsDesactiverAudioDico, "dictionnairesDesactiverAudio"),
    METS_BOOLEEN(MetsDesactiverReformulation, "correcteurDesactiverReformulation"),
    METS_BOOLEEN(MetsAccesComplementGlobal, "complementsRecherche.reglageGlobal"),
    METS_BOOLEEN(MetsAccesWikipedia, "complementsRecherche.wikipediaAccesPermis"),
    METS_BOOLEEN(MetsAccesMoteurCartes, "complementsRecherche.accesMoteurCartes"),
    METS_BOOLEEN(MetsMoteurGDT, "complementsRecherche.moteurGDT"),
    METS_BOOLEEN(MetsMoteurTermium, "complementsRecherche.moteurTermium"),
    METS_BOOLEEN(MetsMoteurGoogleNgrams, "complementsRecherche.moteurGoogleNgrams"),
    METS_BOOLEEN(MetsMoteurGoogleTrends, "complementsRecherche.moteurGoogleTrends"),
    METS_BOOLEEN(MetsMoteurUNTerm, "complementsRecherche.moteurUNTerm"),
    METS_BOOLEEN(MetsMoteurAcademieMedecine, "complementsRecherche.moteurAcademieMedecine"),
    METS_BOOLEEN(MetsMoteurAcademiePharmacie, "complementsRecherche.moteurAcademiePharmacie"),
    METS_BOOLEEN(MetsAccesRechercheWeb, "complementsRecherche.accesRechercheWeb"),
    METS_BOOLEEN(MetsAffichePhonetiqueConj, "bibliotheque.conjPhonetique"),
    METS_BOOLEEN(MetsReglRapideAlertes, "reglages.reglRapides.alertes"),
    METS_BOOLEEN(MetsAfficheTraductionsDefs, "reglages.traduction.affichageDefs"),
    METS_BOOLEEN(MetsAfficheTraductionsCooc, "reglages.traduction.affichageCooc"),
    METS_BOOLEEN(MetsAffichePhonetiqueDefs, "reglages.definitions.affichagePhonetique"),
    METS_BOOLEEN(MetsDicoAlerteDefautInitialisay, "dicoPerso.dicoAlerteDefautCree"),
    METS_BOOLEEN(MetsDicoPersoDefautInitialisay, "dicoPerso.dicoPersoDefautCree"),
    METS_BOOLEEN(MetsSurlignePrepositions, "preferences.definitions.surlignerPrepositions"),
    METS_BOOLEEN(MetsAfficheExemplesSupplementaires, "preferences.definitions.exemplesSupplementaires"),
    METS_BOOLEEN(MetsSujetConjugEstMasculin, "reglages.conjug.sujetMasculin"),
    METS_BOOLEEN(MetsAfficheDefsDesLocutions, "reglages.locutions.afficheDefinitions"),
    METS_BOOLEEN(MetsAfficheDecoupageSyll, "reglages.definitions.afficherDecoupageSyll"),
    CasMetsBooleen{"MetsNiveauFiltrage", "dictionnairesFiltrerContenuAdulte",
                   [](ReglagesLing &r, bool v) {
                       // This setter takes a level rather than a boolean, so it cannot use the
                       // macro. The test reads the node back as a boolean, which asks that the
                       // adult content level count as true and the level for no filtering as
                       // false.
                       r.MetsNiveauFiltrage(v ? ReglagesLing::kNiveauFiltrageContenuAdulte
                                              : ReglagesLing::kNiveauFiltrageAucun);
                   }},
};
#undef METS_BOOLEEN

// One integer reading with its key; enumerated values are compared as integers too.
struct CasEntier {
    char const *nom;
    char const *cle;
    std::function<int(ReglagesLing const &)> lis;
};

// The cast lets accessors that return an enumeration share one signature with those that return a
// plain number.
#define ENTIER(nom, cle) CasEntier{#nom, cle, [](ReglagesLing const &r) { return static_cast<int>(r.nom()); }}

// SeuilPhrasesLongues and LisibilitePhraseLongueur have the same key on purpose of the check: both
// must follow the one node that holds the number of words.
CasEntier const kEntiers[] = {
    ENTIER(LocaleDAffichageInterface, "preferences.interfaceGenerale.localeAffichage"),
    ENTIER(DonneAlphabetPhonetique, "reglages.phonetique.alphabet"),
    ENTIER(DonneIntervalleEnregEtatCorr, "preferences.correcteur.caches.intervalleEnregistrement"),
    ENTIER(DonneLimiteEspaceEtatCorr, "preferences.correcteur.caches.limiteTaille"),
    ENTIER(DonneLimiteNbFichiersEtatCorr, "preferences.correcteur.caches.limiteNbFichiers"),
    ENTIER(DonneDureeDocAnonymeEtatCorr, "preferences.correcteur.caches.dureeMaxDocNonEnregistres"),
    ENTIER(DonneTempsMaxSynchroEtatCorr, "preferences.correcteur.caches.tempsMaxSynchro"),
    ENTIER(RepetitionsEmpan, "reglages.style.repetitions.empan"),
    ENTIER(NiveauVerbesTernes, "reglages.style.verbesTernes.empan"),
    ENTIER(NiveauPassives, "reglages.style.passives.empan"),
    ENTIER(NiveauImpers, "reglages.style.impersonnelles.empan"),
    ENTIER(NiveauNeg, "reglages.style.negatives.empan"),
    ENTIER(NiveauVerbeAbsent, "reglages.style.verbeAbsent.empan"),
    ENTIER(SeuilPhrasesLongues, "reglages.lisibilite.phrasesLongues.nbMots"),
    ENTIER(LisibilitePhraseLongueur, "reglages.lisibilite.phrasesLongues.nbMots"),
    ENTIER(LisibiliteNiveauMotsLongs, "reglages.lisibilite.motsLongs.sensibilite"),
    ENTIER(LisibiliteNiveauMotsRares, "reglages.lisibilite.motsRares.sensibilite"),
    ENTIER(NiveauInclusivite, "reglages.inclusivite.empan"),
    ENTIER(SensibiliteSemantique, "reglages.semantique.sensibilite"),
};
#undef ENTIER

// A text setting, tested for reading and, where it has a setter, for writing.
struct CasChaine {
    char const *nom;
    char const *cle;
    std::function<UniChaine(ReglagesLing const &)> lis;
    // May be empty for a setting that is only read, as with DonneCheminDossierEtatCorr. The test
    // checks it before the call, because calling an empty std::function throws.
    std::function<void(ReglagesLing &, UniChaine const &)> mets;
};

// The getter's result is wrapped in a new UniChaine, so the row works whether the accessor returns
// a value or a reference. The getter's name labels the row for both directions.
#define CHAINE(donne, mets, cle)                                                                                      \
    CasChaine{#donne, cle, [](ReglagesLing const &r) { return UniChaine(r.donne()); },                                \
              [](ReglagesLing &r, UniChaine const &v) { r.mets(v); }}

// The last row is written out by hand because the macro requires a setter.
CasChaine const kChaines[] = {
    CHAINE(DonneChaineDicoPersoSerialisay, MetsChaineDicoPersoSerialisay, "dicoPerso.chaineDicoPerso"),
    CHAINE(DonneChaineDicoAlerteSerialisay, MetsChaineDicoAlerteSerialisay, "dicoPerso.chaineDicoAlerte"),
    CHAINE(DonneChaineDicoPersoOrganisationSerialisay, MetsChaineDicoPersoOrganisationSerialisay,
           "dicoPerso.chaineDicoPersoOrganisation"),
    CHAINE(DonneChaineDicoAlerteOrganisationSerialisay, MetsChaineDicoAlerteOrganisationSerialisay,
           "dicoPerso.chaineDicoAlerteOrganisation"),
    CHAINE(DonneChaineDicoPersoAChargerSerialisay, MetsChaineDicoPersoAChargerSerialisay,
           "dicoPerso.chaineDicoPersoACharger"),
    CHAINE(DonneChaineDicoAlerteAChargerSerialisay, MetsChaineDicoAlerteAChargerSerialisay,
           "dicoPerso.chaineDicoAlerteACharger"),
    CHAINE(DonneCheminAlertesMasquees, MetsCheminAlertesMasquees, "alertesMasquees.cheminAlertesMasquees"),
    CasChaine{"DonneCheminDossierEtatCorr", "preferences.correcteur.caches.cheminDossier",
              [](ReglagesLing const &r) { return UniChaine(r.DonneCheminDossierEtatCorr()); }, nullptr},
};
#undef CHAINE

// Checks the contract by itself, without building a catalogue, so a failure here points to the
// contract and not to the nodes.
TEST(ReglagesLingContrat, ChaqueEntreeDuContratALaCleEtLeGenreAttendus)
{
    std::set<std::string_view> cles;
    for (EntreeContratReglagesLing const &e : ContratReglagesLing()) {
        SCOPED_TRACE(std::to_string(e.liste) + ":" + std::to_string(e.index));
        // ASSERT and not EXPECT: the next check uses this number as an array index, and a list
        // number that is too high would read outside the array of sizes.
        ASSERT_LT(e.liste, ReglagesLing::kNbAssocReglages);
        EXPECT_LT(e.index, ReglagesLing::kTaillesListes[e.liste]);
        // The rule holds in both directions: a structural node has no key, and an entry that holds
        // a value must have one.
        EXPECT_EQ(e.cle.empty(), e.genre == eGenreReglageLing::Noeud);
        if (!e.cle.empty()) {
            // insert() reports false for a key that was already there. Uniqueness matters to the
            // other tests, since ParCle stops at the first node with the key.
            EXPECT_TRUE(cles.insert(e.cle).second) << "key twice: " << e.cle;
        }
    }
}

// The catalogue declares, at each entry of the contract, a node of that key and
// of a class holding that kind of value.
TEST(ReglagesLingContrat, LeCatalogueSuitLeContrat)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    for (EntreeContratReglagesLing const &e : ContratReglagesLing()) {
        SCOPED_TRACE(std::to_string(e.liste) + ":" + std::to_string(e.index));
        Reglage *n = r.DonneTableaux().at(e.liste).at(e.index);
        // For a structural node this compares with an empty string, so a node that wrongly has a
        // key fails as well.
        EXPECT_EQ(n->DonneCleBrute(), UniChaine(std::string(e.cle), UniChaine::kCodageUTF8));
        // The class is checked by dynamic_cast and not by reading a value, so a class derived from
        // the expected one is accepted too.
        switch (e.genre) {
        case eGenreReglageLing::Booleen: EXPECT_NE(dynamic_cast<ReglageDeTypeBooleen *>(n), nullptr); break;
        case eGenreReglageLing::Entier: EXPECT_NE(dynamic_cast<ReglageDeTypeEntier *>(n), nullptr); break;
        case eGenreReglageLing::Chaine: EXPECT_NE(dynamic_cast<ReglageDeTypeChaine *>(n), nullptr); break;
        case eGenreReglageLing::ListeChaines:
            EXPECT_NE(dynamic_cast<ReglageDeTypeListeDeChaines *>(n), nullptr);
            break;
        // A structural node holds no value to read, so its class is left open; its empty key was
        // checked above.
        case eGenreReglageLing::Noeud: break;
        }
    }
}

// Compares pointers, not keys or titles, so an accessor that returns another node with a similar
// look still fails.
TEST(ReglagesLingContrat, ChaqueAccesseurDeNoeudAtteintLeNoeudDeSaCle)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    for (CasNoeud const &c : kNoeuds) {
        SCOPED_TRACE(c.nom);
        Reglage *attendu = Noeud(r, c.cle);
        // The search must succeed before the comparison: if it gave null and the accessor did too,
        // the two would be equal and the row would pass without testing anything.
        ASSERT_NE(attendu, nullptr) << "not in the contract: " << c.cle;
        EXPECT_EQ(c.accesseur(r), attendu);
    }
}

// The value is written on the node found by key and read through the accessor, so the test does
// not depend on the default value.
TEST(ReglagesLingContrat, ChaqueLectureBooleenneSuitLeNoeudDeSaCle)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    for (CasBooleen const &c : kBooleens) {
        SCOPED_TRACE(c.nom);
        Reglage *n = ParCle(r, c.cle);
        ASSERT_NE(n, nullptr) << "not in the contract: " << c.cle;
        n->MetsValeur(true);
        EXPECT_TRUE(c.lis(r));
        // Both values are needed. An accessor that read another node whose value happened to be
        // true would pass the first check and fail this one.
        n->MetsValeur(false);
        EXPECT_FALSE(c.lis(r));
    }
}

// The mirror of the test above: the accessor writes, and the node found by key is read directly.
// Writing true and then false catches a setter that ignores its argument or reaches another node.
TEST(ReglagesLingContrat, ChaqueEcritureBooleenneModifieLeNoeudDeSaCle)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    for (CasMetsBooleen const &c : kMetsBooleens) {
        SCOPED_TRACE(c.nom);
        Reglage *n = ParCle(r, c.cle);
        ASSERT_NE(n, nullptr) << "not in the contract: " << c.cle;
        c.mets(r, true);
        EXPECT_TRUE(n->ValeurBooleen());
        c.mets(r, false);
        EXPECT_FALSE(n->ValeurBooleen());
    }
}

TEST(ReglagesLingContrat, ChaqueLectureEntiereSuitLeNoeudDeSaCle)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    for (CasEntier const &c : kEntiers) {
        SCOPED_TRACE(c.nom);
        Reglage *n = ParCle(r, c.cle);
        ASSERT_NE(n, nullptr) << "not in the contract: " << c.cle;
        // Three different values rule out an accessor that returns a constant. The negative one
        // shows that values come through unchanged, with no clamping at zero, even for accessors
        // that return an enumeration.
        for (int v : {2, -3, 0}) {
            n->MetsValeur(v);
            EXPECT_EQ(c.lis(r), v);
        }
    }
}

TEST(ReglagesLingContrat, ChaqueTexteSeLitEtSEcritSurLeNoeudDeSaCle)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    for (CasChaine const &c : kChaines) {
        SCOPED_TRACE(c.nom);
        Reglage *n = ParCle(r, c.cle);
        ASSERT_NE(n, nullptr) << "not in the contract: " << c.cle;
        // The accented letter makes the test notice a loss in a conversion to a narrow encoding,
        // which a plain ASCII path would let through.
        n->MetsValeur(UniChaine(u"/home/é/lu"));
        EXPECT_EQ(c.lis(r), UniChaine(u"/home/é/lu"));
        if (c.mets) {
            // A second, different text is written, so the node cannot pass on the value that it
            // already had from the reading check.
            c.mets(r, UniChaine(u"écrit"));
            EXPECT_EQ(n->ValeurChaine(), UniChaine(u"écrit"));
        }
    }
}

// These setters take enumerations, so they have no place in the boolean table. The test reads the
// stored integer, which has to keep its meaning for values that are already saved.
TEST(ReglagesLingContrat, LesEcrituresEntieresPassentLeursValeurs)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    r.MetsMoteurRechercheExterne(ReglagesLing::kMoteurDuckDuckGo);
    // The constant for this engine is stored as 3. Renumbering the enumeration would change what a
    // stored 3 selects, and this check would fail.
    EXPECT_EQ(ParCle(r, "complementsRecherche.moteurRecherche")->ValeurEntier(), 3);
    r.MetsAlphabetPhonetique(static_cast<ReglagesLing::typAlphabetPhonetique>(2));
    EXPECT_EQ(ParCle(r, "reglages.phonetique.alphabet")->ValeurEntier(), 2);
}

TEST(ReglagesLingContrat, UnIdentifiantAtteintLeMemeNoeudQueLAccesseur)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    IdReglage id = ReglagesLing::DonneIdReglage(ReglagesLing::kAssocCorrVigimel, 5);
    // The word is pinned as a number, so a change in how identifiers are packed is noticed. It
    // agrees with kind 1, list 4 and index 5 packed together: 1 + 4 x 8 + 5 x 2048 = 10273.
    EXPECT_EQ(id.DonneMot(), 10273u);
    // Three ways must lead to the same place: the identifier built from list and index, the one
    // that the named static method returns, and the node that the named accessor gives.
    EXPECT_EQ(ReglagesLing::IdReglageVigimelPiecesJointes(), id);
    EXPECT_EQ(r.DonneReglage(id), r.ReglageVigimelPiecesJointes());
    // Every entry of the contract, by its identifier.
    for (EntreeContratReglagesLing const &e : ContratReglagesLing()) {
        SCOPED_TRACE(std::to_string(e.liste) + ":" + std::to_string(e.index));
        Reglage *n = r.DonneReglage(
            ReglagesLing::DonneIdReglage(static_cast<ReglagesLing::typAssocReglages>(e.liste), e.index));
        // The node is dereferenced just below, so a null has to end the test here.
        ASSERT_NE(n, nullptr);
        // Structural entries share the empty key, so a search by key could not tell them apart,
        // and ParCle skips them anyway. For them the test can only check that the node has no key.
        if (e.cle.empty())
            EXPECT_TRUE(n->DonneCleBrute().EstVide());
        else
            EXPECT_EQ(n, ParCle(r, e.cle));
    }
}

// The readings that are more than a conversion.

TEST(ReglagesLingLectures, CarEspaceFineNeDonneQueLesDeuxEspacesFines)
{
    // 8239 is 0x202F and comes back as it is; 8201 is 0x2009, which is also the answer for every
    // other value tried. Zero, an ordinary space (32) and a negative number fall back to it, and
    // -8239 shows that the sign is not dropped on the way.
    struct Cas {
        int stocke;
        char16_t attendu;
    } const cas[] = {{8239, u'\u202F'}, {8201, u'\u2009'}, {0, u'\u2009'}, {32, u'\u2009'}, {-8239, u'\u2009'}};
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.stocke);
        ParCle(r, "reglages.espacements.carEspaceFine")->MetsValeur(c.stocke);
        EXPECT_EQ(r.CarEspaceFine(), c.attendu);
    }
}

TEST(ReglagesLingLectures, LesDeuxLanguesDeVigimelSontStockeesCommeZero)
{
    // The mask for both languages is 2 + 4 = 6, and it is stored as 0, while a single language is
    // stored as its own bit. A stored 0 therefore reads back as 6: it means both languages, not
    // none.
    struct Cas {
        char const *nom;
        uint32_t masque;
        int stocke;
    } const cas[] = {{"les deux", 6, 0}, {"français", 2, 2}, {"anglais", 4, 4}};
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    Reglage *n = ParCle(r, "vigimel.languesTraitees");
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        r.MetsLanguesActivesVigimel(c.masque);
        // The raw value is checked as well as the round trip. A setter that stored 6 and a getter
        // that returned it would agree with each other, but would not follow the stored form.
        EXPECT_EQ(n->ValeurEntier(), c.stocke);
        EXPECT_EQ(r.LanguesActivesVigimel(), c.masque);
    }
}

TEST(ReglagesLingLectures, LesFiltresDeDialoguesDemandentLIdentificationEnMarge)
{
    // Each filter reads as true only if its own setting and the margin setting are both on. The
    // last case has both filters on without the margin, and both must read false.
    struct Cas {
        char const *nom;
        bool marge, langue, style;
        bool attenduLangue, attenduStyle;
    } const cas[] = {
        {"marge seule", true, false, false, false, false}, {"marge et langue", true, true, false, true, false},
        {"marge et style", true, false, true, false, true}, {"sans marge", false, true, true, false, false},
    };
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // All three settings are written for each case, since the catalogue is shared by the cases
        // and would otherwise keep the values of the one before.
        ParCle(r, "preferences.interfaceCorrecteur.identifierDialoguesMarge")->MetsValeur(c.marge);
        ParCle(r, "reglages.Dialogues.filtreDialoguesLangue")->MetsValeur(c.langue);
        ParCle(r, "reglages.Dialogues.filtreDialoguesStyle")->MetsValeur(c.style);
        EXPECT_EQ(r.FiltreDialoguesLangue(), c.attenduLangue);
        EXPECT_EQ(r.FiltreDialoguesStyle(), c.attenduStyle);
    }
}

TEST(ReglagesLingLectures, LaLangueDAffichageSuitLaLocaleStockee)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    // The locale is written as a plain integer, the form in which the setting holds it. The
    // language is not stored apart: it is worked out from the locale, so it changes when this
    // value does.
    ParCle(r, "preferences.interfaceGenerale.localeAffichage")->MetsValeur(int(DLocale::kPrefAnglaisCanada));
    EXPECT_EQ(r.LocaleDAffichageInterface(), DLocale::kPrefAnglaisCanada);
    EXPECT_EQ(r.LangueDAffichageInterface(), eLangueAffichage::Anglais);
    // The second locale is written on the same catalogue, which shows that the language is read
    // again at each call and not kept from the first one.
    ParCle(r, "preferences.interfaceGenerale.localeAffichage")->MetsValeur(int(DLocale::kPrefFrancaisCanada));
    EXPECT_EQ(r.LangueDAffichageInterface(), eLangueAffichage::Francais);
}

TEST(ReglagesLingArborescence, LaLangueDAffichageDevientLePremierEnfant)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    Reglage *parent = r.PanneauCorrecteurGeneral();
    Reglage *autre = r.PanneauLingAuteur();
    // Another child goes in first, on purpose: in an empty panel, adding at the front and adding
    // at the end would give the same result.
    parent->AjouteEnfant(autre);
    r.AjouteLangueDAffichage(parent);
    // The count has to be right before children are fetched by index. It also shows that the panel
    // had no children of its own before the test.
    ASSERT_EQ(parent->NbEnfants(), 2);
    EXPECT_EQ(parent->EnfantALIndex(0), ParCle(r, "preferences.interfaceGenerale.localeAffichage"));
    EXPECT_EQ(parent->EnfantALIndex(1), autre);
}

TEST(ReglagesLingArborescence, LesEntreesSansParentRejoignentLePanneauDansLOrdre)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    Reglage *panneau = r.PanneauCorrecteurGeneral();
    // The roots of the access-control table join the panel; the settings under
    // them stay where they are.
    r.AjoutePanneauControleDAcces(panneau);
    // The expected order is that of the table, and the whole list is compared, so a setting that
    // was moved out of its group to the panel would show up as an extra child.
    std::vector<Reglage *> const attendus = {Noeud(r, "Contenu délicat"), r.DonneGroupeControleDAccesAudio(),
                                             r.DonneGroupeControleDAccesReformulation()};
    EXPECT_EQ(panneau->DonneEnfants(), attendus);
    // A node that already has a parent must be left with it. Only the groups change place, and
    // they carry their settings along.
    EXPECT_EQ(r.DonneDesactiverAudioDico()->DonneParent(), r.DonneGroupeControleDAccesAudio());
    // Inserted under a node of the tree, they are locked as they were.
    EXPECT_TRUE(r.DonneDesactiverAudioDico()->EstVerrouille());

    // The same rule on a table with a single root to attach: the panel receives that one node and
    // nothing more.
    Reglage *racine = r.PanneauLingAuteur();
    r.AjouteReglageHorsArborescence(racine);
    EXPECT_EQ(racine->DonneEnfants(), std::vector<Reglage *>{r.ReglageHorsArborescence()});
}

TEST(ReglagesLingArborescence, UnCloneLitSesPropresNoeuds)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    // Set before the copy is made, so that the clone has a value to bring along; the check on the
    // clone would otherwise rest on the default.
    ParCle(r, "reglages.pragmatique.qui.sigles")->MetsValeur(true);
    std::map<Reglage *, Reglage *> correspondance;
    std::unique_ptr<ReglagesLinguistiques> copie(r.Clone(correspondance));
    // The cast to a reference throws if the copy is not of the derived class, which ends the test
    // at once instead of going on with a wrong type.
    auto &clone = dynamic_cast<ReglagesLing &>(*copie);
    EXPECT_TRUE(clone.QuiSigles());
    // The clone's accessor has to give the node that the map pairs with the original one. The next
    // check adds that this is a different object, so the clone does not share nodes with its
    // source.
    EXPECT_EQ(correspondance.at(r.ReglageVigimelTypo()), clone.ReglageVigimelTypo());
    EXPECT_NE(clone.ReglageVigimelTypo(), r.ReglageVigimelTypo());
    // Written on the clone alone. The original must still read false, which shows that the two do
    // not share their values.
    clone.ReglageVigimelTypo()->MetsValeur(true);
    EXPECT_FALSE(r.VigimelTientCompteDeTypo());
    EXPECT_TRUE(clone.VigimelTientCompteDeTypo());
}

// A catalogue out of step with the contract stops debug builds at the first
// accessor, instead of reading the wrong setting.

#ifndef NDEBUG
class ReglagesLingDesaccord : public ::testing::Test {
protected:
    // In this style, gtest runs the test binary again for each death test rather than just
    // forking, which is more reliable when threads exist. The test body up to EXPECT_DEATH
    // therefore runs again in the child process.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ReglagesLingDesaccord, ListesNonRemplies)
{
    // Built without a context, this catalogue has no lists to read. The accessor must stop with a
    // message about that before it tries to index them.
    struct CatalogueVide : ReglagesLing {
    } vide;
    EXPECT_DEATH((void)vide.QuiSigles(), "not filled");
}

TEST_F(ReglagesLingDesaccord, ListeDUneEntreeDeTrop)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    // A reference and not a copy: the change has to reach the list that the accessor reads.
    auto &pragmatique = r.Listes()[ReglagesLing::kAssocPrismePragmatique];
    // One entry too many at the front shifts every index of the list.
    pragmatique.insert(pragmatique.begin(), new Reglage());
    // The child process is the one that stops; the parent goes on and destroys its own catalogue
    // as usual. The expected text names the array of sizes, so a stop for some other reason does
    // not pass.
    EXPECT_DEATH((void)r.QuiSigles(), "kTaillesListes");
}

TEST_F(ReglagesLingDesaccord, ListeDUneEntreeDeMoins)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    auto &semantique = r.Listes()[ReglagesLing::kAssocPrismeSemantique];
    // The unique_ptr holds the node while it is out of the list, so it is not lost if the test
    // ends early.
    std::unique_ptr<Reglage> retire(semantique.back());
    semantique.pop_back();
    EXPECT_DEATH((void)r.SemantiqueAutres(), "kTaillesListes");
    // The node goes back to the end, where it came from, and release() gives up ownership. The
    // catalogue is whole again when it is destroyed, and the node is not deleted by the unique_ptr
    // as well.
    semantique.push_back(retire.release());
}

TEST_F(ReglagesLingDesaccord, IndexHorsDeLaListe)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    // The list itself is intact here, so the check on its size passes and the check on the index
    // has to stop the call. The cast is needed because the number has to be passed as the
    // enumeration that the accessor takes.
    EXPECT_DEATH((void)r.OptionsPrismePragmatique(static_cast<ReglagesLing::typOptionsPrismePragmatique>(24)),
                 "index beyond");
}

TEST_F(ReglagesLingDesaccord, NoeudDUnAutreGenre)
{
    Catalogue catalogue;
    CatalogueOuvert &r = catalogue.r;
    auto &pragmatique = r.Listes()[ReglagesLing::kAssocPrismePragmatique];
    // The key is right but the node holds an integer.
    std::unique_ptr<Reglage> booleen(pragmatique[3]);
    // The replacement keeps the identifier and the key of the node it replaces and leaves the list
    // at its usual size. Nothing but its class differs, so the checks on size and key have no
    // reason to fire before the one on the kind.
    pragmatique[3] = new ReglageDeTypeEntier(booleen->DonneId(), kReglageChoixListe, ChaineLocalisable(), nullptr,
                                             ChaineLocalisable(), 0, "reglages.pragmatique.qui.sigles", 1, 0,
                                             Reglage::kSynchroCommeParent);
    // The accessor expects a boolean node at this place. The message shows that it checks the
    // node's class before it reads the value.
    EXPECT_DEATH((void)r.QuiSigles(), "another kind");
}
#endif

} // namespace
