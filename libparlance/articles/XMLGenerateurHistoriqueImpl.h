#pragma once

// The history generator's etymological family: the groups of the historical
// dictionary compiled once, at construction, into merged sub-groups (no parent
// repeated, descendants flattened to every admitted word, influence etymons
// gone), then written as the "groupe_etymologique" elements of the family XML,
// each with its direct parents, their derivations and simple words on two
// levels, the headword marked, and the summaries of the paths down to it.
//
// The generator works on its own deep copy of the dictionary's words: the
// preparation for display rewrites their texts, and the reader's records (which
// a caching reader may hand out again) stay as they were. Every walk over the
// words carries a visited set and a depth limit, so a damaged or cyclic family
// ends in bounded time.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/readers/DicoHistorique.h"
#include "libparlance/readers/EnregistrementsDiacro.h"

class ContextePerso;
class InterfaceRovavoImpl;
class XMLGenerateurEtymologieImpl;
namespace diacro {
class DicoDiacro;
}

class LIBPARLANCE_EXPORT XMLGenerateurHistoriqueImpl : public XMLGenerateurHistorique, public XMLGenerateurOuvrageImpl {
public:
    using MotEtym = std::shared_ptr<diacro::EtymologieMot>;
    using ListeMotsEtym = std::vector<MotEtym>;

    // The language module's word check: whether a word number is admitted in the
    // family (called with the number; the module's second argument is always 0).
    using VerificationMot = std::function<bool(int32_t noMot)>;

    // Bits of a word's second flag field that keep it out of the family: the
    // first excludes a descendant (and what derives from it), the second a
    // derived word.
    static constexpr uint16_t kExcluDescendant = 0x0001;
    static constexpr uint16_t kExcluDerive = 0x0080;
    // Bit of a word's second flag field: the word of a combination is shown.
    static constexpr uint16_t kMotMontre = 0x0004;
    // How deep the walks down and up the words go, and how many words one walk
    // visits, before they stop.
    static constexpr uint32_t kProfondeurMax = 256;

    // ---- The model ----
    struct _typSousGroupeParentsEtymo {
        uint64_t reserve = 0;
        uint64_t nbMotsTotal = 0;
        std::vector<diacro::Parrain> parrains;
        ListeMotsEtym descendants;
    };
    struct typGroupeParentsEtymo {
        std::vector<_typSousGroupeParentsEtymo> sousGroupes;
    };
    struct _typSousEtym {
        int32_t id = 0;
        UniChaine texte;
        UniChaine signification;
        UniChaine elementLangue;
        bool estAffixe = false;
    };
    struct _typMotSimpleParentsEtymologique {
        UniChaine texte;
        UniChaine categorie;
        std::vector<UniChaine> fragments;
        std::vector<UniChaine> idMots;
        std::vector<UniChaine> idMotsFlexions;
        int32_t noMot = 0;
        std::vector<uint32_t> priorites;
        std::vector<_typMotSimpleParentsEtymologique> motsNiveauInf;
    };
    struct _typDerivationEtSesDescendants {
        UniChaine fragment;
        UniChaine idMot;
        UniChaine idMotFlexion;
        MotEtym mot;
        std::vector<_typMotSimpleParentsEtymologique> motsSimples;
        // Where each text of the simple words and their lower-level words first
        // occurs (word, lower-level word or -1), for the merges of large families.
        std::unordered_map<std::u16string, std::pair<int32_t, int32_t>> indexTextes;
    };
    struct typParrainParentsEtymologique {
        diacro::Parrain parrain;
        std::vector<_typDerivationEtSesDescendants> derivations;
        std::vector<_typSousEtym> sousEtymons;
        // The first derivation of each word number, while derivations are added.
        std::unordered_map<int32_t, int32_t> indexDerivations;
        // The parent's form (DonneFCanonEtymon), kept for the look-ups of the
        // entries that follow; empty: to be computed.
        UniChaine forme;
    };
    struct NiveauTrace {
        std::vector<_typSousEtym> parties;
        UniChaine separateur;
    };
    struct _typTraceParrains {
        std::vector<NiveauTrace> niveaux;
        MotEtym derivation;
        _typMotSimpleParentsEtymologique motSimple;
    };
    using ListeParrains = std::vector<typParrainParentsEtymologique>;
    using ListeDerivations = std::vector<_typDerivationEtSesDescendants>;
    using ListeMotsSimples = std::vector<_typMotSimpleParentsEtymologique>;

    // The family of a headword: the groups are deep-copied, then compiled. The
    // context localises the separators (none: the French texts); the check
    // admits words (none: every word).
    XMLGenerateurHistoriqueImpl(ContextePerso const *contexte, MotHomographePourLien const &vedette,
                                VerificationMot verification, nbk::ListeC<diacro::GroupeEtymologique> const &groupes);
    // The whole article of a headword: its history (taken over), its etymology
    // records, its groups (deep-copied, then compiled) and its remark; censurable
    // when the headword may be censored.
    XMLGenerateurHistoriqueImpl(ContextePerso const &contexte, MotHomographePourLien const &vedette,
                                VerificationMot verification, InfoMotHistorique historique,
                                diacro::ListeInfoEtymologieUtilisateur const &etymologies,
                                nbk::ListeC<diacro::GroupeEtymologique> const &groupes, diacro::Remarque remarque,
                                bool censurable);
    // The article of the headword read from the dictionaries (either may be
    // null). A dictionary found damaged while the word is read gives an empty
    // article, whose reason DonneRaisonVide keeps (and the log shows). With a
    // lexical interface, the etymology's words are its word results (forms,
    // categories and link keys); without one, the file's own texts.
    static std::unique_ptr<XMLGenerateurHistoriqueImpl>
    CreeDepuisDictionnaires(ContextePerso const &contexte, MotHomographePourLien const &vedette,
                            VerificationMot verification, diacro::DicoDiacro *etymologies,
                            DicoHistorique const *historique, bool censurable,
                            InterfaceRovavoImpl *interface = nullptr);
    UniChaine const &DonneRaisonVide() const { return raisonVide; }
    // A copy has its own words, etymology generator, lists and tables: changing
    // or destroying one generator leaves the other as it was. The context and the
    // word check are shared.
    XMLGenerateurHistoriqueImpl(XMLGenerateurHistoriqueImpl const &autre);
    XMLGenerateurHistoriqueImpl &operator=(XMLGenerateurHistoriqueImpl const &autre);
    ~XMLGenerateurHistoriqueImpl() override;

    // 4: the complete history; 5: the etymology notice; anything else: empty.
    UniChaine DonneXMLPartiel(eTypeContenu type) override;
    // The bubble of an etymon: "typeContenu" "historiqueInfoEtymon" and its
    // "indexEtymon"; empty without them, an empty frame for an index that names
    // no etymon.
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres,
                                      bool direct) override;
    bool AContenuSansCensure() const { return nb > 0; }
    // The complete document of the history (the notice for the slide-show variant)
    // with the display options of the platform, not transformed.
    UniChaine DonneHTML();
    int64_t DonneNb() const { return nb; }
    uint64_t DonneNbEtymologie() const;
    int64_t DonneNbHistorique() const;

    UniChaine DonneXMLHistoriqueComplet();
    UniChaine DonneXMLHistoriqueEtymologie();
    UniChaine DonneXMLHistoriqueInfoEtymon(int const &index);
    void GenereRemarqueEtymologique();
    void GenereParentsEtymologiques();

    // "historique".
    UniChaine IdentifiantOuvrage() const override;

    // The family XML compiled at construction: the distinct group elements.
    UniChaine const &DonneXMLFamille() const { return xmlFamille; }
    std::vector<UniChaine> const &DonneTextesEtymons() const { return textesEtymons; }
    std::unordered_map<int32_t, UniChaine> const &DonneSignificationsEtymons() const { return significationsEtymons; }
    std::set<uint32_t> const &DonneMotsAffiches() const { return motsAffiches; }
    uint64_t DonneCompteurGroupe() const { return compteurGroupe; }

    // Whether a citation's author, or work, gets its "<auteur>", or "<oeuvre>",
    // element: not when empty, nor for "auteur inconnu" or "œuvre collective" (an
    // author), "œuvre inconnue" or "œuvre collective" (a work).
    static bool EstAuteurAEcrire(UniChaine const &auteur);
    static bool EstOeuvreAEcrire(UniChaine const &oeuvre);

    // The categories "préfixe", "prefix", "suffixe" and "suffix": their words are
    // listed among the simple words of a derivation but not counted.
    static bool EstCategorieAffixe(UniChaine const &categorie);

    // A text copied into the history with its angle brackets escaped.
    static UniChaine EchappeChevrons(UniChaine texte);
    // Every "<" then every ">" made an entity; nothing else changes.
    static UniChaine CopieChaineEchappay(UniChaine const &texte);

    // A copy of the words reachable from the groups, sharing kept within the copy
    // and the ascendant links pointing into it.
    // Every word copied is added to mots when given.
    // When copies is given, it receives each source word with its copy.
    using CorrespondanceMots = std::unordered_map<diacro::EtymologieMot const *, MotEtym>;
    static nbk::ListeC<diacro::GroupeEtymologique> CopieProfonde(nbk::ListeC<diacro::GroupeEtymologique> const &groupes,
                                                                 std::vector<MotEtym> *mots = nullptr,
                                                                 CorrespondanceMots *copies = nullptr);

    // The lists of fragments and identifiers of a simple word, and of a
    // derivation's word (nothing for an empty pointer).
    static void GenereListesFragmentsEtIdMots(UniChaine &xml, _typMotSimpleParentsEtymologique const &mot);
    static void GenereListesFragmentsEtIdMots(UniChaine &xml, MotEtym mot);
    static void GenereListesFragmentsEtIdMots(std::u16string &xml, _typMotSimpleParentsEtymologique const &mot);

    // ---- Evolution of the written forms ----
    // A period of centuries whose records share one set of forms.
    struct Periode {
        int premier = 0;
        int dernier = 0; // 0 while the period holds one record
        std::vector<FormeCitee> formes;
        std::vector<SiecleHistorique> siecles;
    };
    static std::vector<Periode> DonnePeriodes(InfoMotHistorique const &info);
    static UniChaine DonneFormeXML(FormeCitee const &forme);
    // The citation's text with its forms between "vedette" marks, escaped as text.
    static UniChaine DonnePhraseMarquee(CitationHistorique const &citation);
    // The "evolution" and "citations" parts; empty without a century record.
    static UniChaine DonneEvolutionXML(InfoMotHistorique const &info);

    // ---- Compilation of the groups ----
    void CompileListeGroupeParentsEtymologiques();
    typGroupeParentsEtymo CompileGroupeParentEtymologique(diacro::GroupeEtymologique &groupe);
    // How many parents of a compiled group have each form: a form it lacks
    // matches nothing, so wide families skip the walk over every sub-group.
    using FormesParrains = std::unordered_map<std::u16string, uint32_t>;
    int PositionParrains(diacro::Parrain const &parrain, typGroupeParentsEtymo &resultat,
                         FormesParrains *formes = nullptr);
    static void EnleverEtymonsInfluences(diacro::SousGroupeEtymologique &sousGroupe);
    bool VerifierProchainsDiffDeHyper(nbk::ListeC<diacro::Parrain> const &liste, diacro::Parrain const &parrain);
    void CompleteDerivation(int position, typGroupeParentsEtymo &resultat, uint64_t indexSousGroupe,
                            diacro::SousGroupeEtymologique sousGroupe, _typSousGroupeParentsEtymo &courant,
                            bool force);
    void TousLesDescendant(ListeMotsEtym const &source, ListeMotsEtym &resultat);
    // The same with the set of the words already in the result, kept up to date.
    void TousLesDescendantAvec(ListeMotsEtym const &source, ListeMotsEtym &resultat,
                               std::unordered_set<diacro::EtymologieMot const *> &presents);
    static void VerifierGroupeParentsEtym(typGroupeParentsEtymo &resultat);
    static bool ExisteParrainDirectDsSousGroupe(std::vector<diacro::Parrain> const &liste);
    bool AMemeParrainDirect(diacro::Parrain const &parrain, std::vector<diacro::Parrain> const &liste);
    void AjouteDansTableEtymonSens(_typSousEtym &partie);
    UniChaine RetourneTypeSeparationParrain(diacro::Parrain const &parrain) const;
    bool EstAdmis(int32_t noMot) const;

    // ---- Derivations and positions ----
    int ParrainsExisteDansPosition(ListeParrains const &liste, diacro::Parrain const &parrain);
    static int DerivExisteDansPosition(ListeDerivations const &derivations, int32_t noMot);
    static int MotSimpleParentsEtymExisteDansPosition(MotEtym const &mot, ListeMotsSimples const &mots);
    int PositionDerivationSousEtym(MotEtym const &mot, ListeDerivations const &derivations);
    static _typDerivationEtSesDescendants CreerUneDerivation(MotEtym const &mot);
    static _typMotSimpleParentsEtymologique RetourneMotSimpleParentsEtymologique(MotEtym const &mot,
                                                                                 MotEtym const &derivation);
    static _typDerivationEtSesDescendants CreerUneDerivationEtDescendant(MotEtym const &derivation,
                                                                          MotEtym const &mot);
    static bool MotExiste(ListeMotsSimples &mots, _typMotSimpleParentsEtymologique mot);
    static bool TrouverLesMotsDejaPresents(ListeMotsSimples const &mots, _typMotSimpleParentsEtymologique const &mot);
    static void TrierLesDerivationsParNombreDeMots(ListeDerivations &derivations);
    static MotEtym RetourneDerivationDeDescendantSousEtymon(MotEtym const &mot);
    static MotEtym RetournePremierAscendantAvecParrainsNonDerivation(MotEtym const &mot, MotEtym const &derivation);
    static MotEtym RetournePremierAscendantNonDerivation(MotEtym const &mot, MotEtym const &derivation);
    void AjouterSeulementUneDerivationDansMaListeParrains(ListeParrains &liste, diacro::Parrain const &parrain,
                                                          MotEtym const &derivation);
    void AjouteUneDerivationAvecDescendantsDansMaListeParrains(ListeParrains &liste, diacro::Parrain const &parrain,
                                                               MotEtym const &mot, MotEtym const &derivation);
    void AjouteDescendantDansListeParrainsSousEtym(ListeParrains &liste, diacro::Parrain const &parrain,
                                                   MotEtym const &mot);
    static int TrouverPositionMaDecoupurePourDerivation(MotEtym const &derivation, nbk::ChaineN const &reference);
    static int TrouverPositionAscendantDansMaDecoupure(MotEtym const &mot);
    static int VerifierListeDecoupureContientAscendant(nbk::ListeC<diacro::MotSimple> const &decoupure,
                                                       MotEtym const &mot);

    // ---- Family groups ----
    UniChaine AfficherUnGroupeParentHtml(typGroupeParentsEtymo &groupe);
    std::vector<_typSousEtym> DonneSousEtymons(diacro::Parrain const &parrain);
    UniChaine DonneLangue(diacro::Langue const &langue) const;
    static UniChaine DonneSignification(diacro::Sens const &sens);
    static UniChaine DonneFCanonEtymon(diacro::Parrain const &parrain);
    UniChaine GenereResumeHistorique(_typTraceParrains &trace, bool &afficheBloc);
    static diacro::Parrain PrepareParrain(diacro::Parrain const &parrain);
    UniChaine GenereBlocSousParrains(std::vector<_typSousEtym> &parties, UniChaine const &separateur,
                                     bool sansJoint) const;

    // ---- Descendants ----
    // The descendants' elements are appended to xml, the group's text being
    // written (a large family makes one text of megabytes: nothing is built
    // apart and copied in). True when something was written.
    bool RetournerAffichageSousGroupesCachesEtDescendant(std::u16string &xml, diacro::Parrain const &dernier,
                                                         ListeMotsEtym const &descendants,
                                                         _typTraceParrains &trace, uint64_t &parrainsEcrits,
                                                         int &positionDecoupure, nbk::ChaineN const &reference,
                                                         int &prioriteMin, int &compteurMots);
    bool RetournerAffichageLesDescendants(std::u16string &xml, ListeParrains &liste, _typTraceParrains &trace,
                                          uint64_t &parrainsEcrits, int &compteurMots);
    void RetournerHtmlListeDesMots(std::u16string &xml, ListeMotsSimples const &mots,
                                   _typMotSimpleParentsEtymologique &motVedette, int &compteurNumero,
                                   int &compteurNonAffixes, int &position, bool derivationEstVedette,
                                   uint64_t &nbMotsParDefaut, int *nbMots);
    void RetournerHtmlListeDesMotsNiveauInf(std::u16string &xml, ListeMotsSimples const &superieurs,
                                            ListeMotsSimples const &inferieurs,
                                            _typMotSimpleParentsEtymologique &motVedette, int &compteurNumero,
                                            int &compteurNonAffixes, int &position, int *nbMots);
    static void PrepareMotPourAffichage(diacro::EtymologieMot &mot);
    // The derivation of a word number in an entry (as DerivExisteDansPosition), and
    // the append that keeps the entry's index.
    static int TrouveDerivation(typParrainParentsEtymologique &entree, int32_t noMot);
    static void AjouteDerivation(typParrainParentsEtymologique &entree, _typDerivationEtSesDescendants derivation);

    // The merge of a repeated simple word (as MotExiste) on a derivation's index:
    // merges w into the first word of its text, or else appends it (as a word, or
    // under word k when k is not -1). True when merged.
    static bool FusionneOuAjoute(_typDerivationEtSesDescendants &derivation, int k,
                                 _typMotSimpleParentsEtymologique w);
    // The walks up from a word to the derivation d, remembered for the words of one
    // descendant's display.
    MotEtym AscendantAvecParrainsMemorise(MotEtym const &mot, MotEtym const &derivation);
    MotEtym AscendantNonDerivationMemorise(MotEtym const &mot, MotEtym const &derivation);

protected:
    // What both constructors take of the headword (censure: it may be censored)
    // and of the etymological groups, copied deeply into the words owned; then
    // the groups' parents are compiled.
    void PrendsVedetteEtGroupes(MotHomographePourLien const &vedette, bool censure,
                                nbk::ListeC<diacro::GroupeEtymologique> const &groupes);
    // Copies every member of the history part from autre (the bases are copied by
    // the caller); the words are copied deeply and what pointed at autre's words
    // points at the copies.
    void CopieHistorique(XMLGenerateurHistoriqueImpl const &autre);
    // Breaks the links between the words owned, so that they are released one by one.
    void DelieMots();

    UniChaine Localise(char const *texte) const;
    UniChaine LocaliseTitre(char const *texte, char const *commentaire) const;
    // Filtering level 1 and a headword that may be censored.
    bool EstMotCensure() const;

    std::unique_ptr<XMLGenerateurEtymologieImpl> etymologie;
    InfoMotHistorique infoHistorique;
    diacro::Remarque remarqueEtymologique;
    int64_t nb = 0;
    UniChaine raisonVide;

    ContextePerso const *contextePerso = nullptr;
    VerificationMot verification;
    eLangue langueVedette{};
    UniChaine graphieVedette;
    int32_t noMotVedette = 0;
    int32_t noMotCourant = -1;

    nbk::ListeC<diacro::GroupeEtymologique> groupesEtymologiques;
    UniChaine xmlFamille;
    uint64_t compteurGroupe = 0;
    uint64_t groupeSurligne = 0;
    std::vector<UniChaine> textesEtymons;
    // The index of each text's first entry in textesEtymons.
    std::unordered_map<std::u16string, int32_t> indexTextesEtymons;
    std::unordered_map<int32_t, UniChaine> significationsEtymons;
    std::set<uint32_t> motsAffiches;
    std::vector<_typTraceParrains> traces;
    // The summaries' first level of the group being written.
    NiveauTrace premierNiveau;
    // Whether the last list of simple words written held the headword.
    bool vedetteTrouvee = false;
    // The words already prepared for display in this generator.
    std::unordered_set<diacro::EtymologieMot const *> prepares;
    // The walks remembered, for the derivation memoD.
    diacro::EtymologieMot const *memoD = nullptr;
    std::unordered_map<diacro::EtymologieMot const *, MotEtym> memoAvecParrains;
    std::unordered_map<diacro::EtymologieMot const *, MotEtym> memoNonDerivation;
    // Every word of the copy, to unlink them at destruction.
    std::vector<MotEtym> tousLesMots;
};
