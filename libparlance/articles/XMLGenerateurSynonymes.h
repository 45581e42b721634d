#pragma once

// The synonyms and antonyms generator and the converter that fills it: the kinds of
// levels with their XML codes, the merge separators, the filter indication, the
// records of the article (super-senses, levels, synonyms, see-also entries, index
// entries), the generator's state with its counts, and the converter that builds the
// tree from a word's synonyms records, attaches the see-also levels, consolidates
// the tree and censors it. Copies of the records are deep (every list rebuilt, every
// string copied) except the lists of shared pointers, whose copies share the pointed
// levels; moves take the lists over.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <locale>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLConvertisseurOuvrageML.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/readers/StructuresSynonymes.h"

class ContextePerso;
class DonneesProximites;
class InterfaceRovavo_MotResultat;

class LIBPARLANCE_EXPORT XMLGenerateurSynonymes : public virtual XMLGenerateurOuvrage {
public:
    // The kind of a level of synonyms.
    enum ElementAffichable : int32_t {
        kSynonymes = 0,
        kHyponymes = 1,
        kHyperonymes = 2,
        kEnsembles = 3,
        kAntonymes = 4,
        kConversifs = 5,
        kReversifs = 6,
        kNonP = 7,
        kElements = 8,
    };
    static constexpr int kNbElementsAffichables = 9;

    // Kinds 4 to 7.
    static bool EstTypeAntonyme(ElementAffichable element) { return element >= kAntonymes && element <= kNonP; }

    XMLGenerateurSynonymes() = default;
    XMLGenerateurSynonymes(XMLGenerateurSynonymes const &) = default;
    ~XMLGenerateurSynonymes() override;
};


class XMLConvertisseurSynonymesML;

// The nodes of the lists of synonyms. An article makes and drops hundreds of
// them, all of one size: the general allocator keeps only a few blocks of a
// size at hand, and seeks the others in its bins. Dropped nodes are kept by
// the thread that drops them (a bounded number) and handed out again; any
// node can be dropped on any thread. The lists share one pool: they splice
// into each other freely.
struct LIBPARLANCE_EXPORT PoolNoeudsSyns {
    static void *Prends(std::size_t octets);
    static void Rends(void *bloc, std::size_t octets) noexcept;
};

template <class T>
struct AllocateurSyns {
    using value_type = T;
    using is_always_equal = std::true_type;
    AllocateurSyns() = default;
    template <class U>
    AllocateurSyns(AllocateurSyns<U> const &) noexcept
    {
    }
    T *allocate(std::size_t n)
    {
        return static_cast<T *>(n == 1 && alignof(T) <= alignof(std::max_align_t)
                                    ? PoolNoeudsSyns::Prends(sizeof(T))
                                    : ::operator new(n * sizeof(T)));
    }
    void deallocate(T *bloc, std::size_t n) noexcept
    {
        if (n == 1 && alignof(T) <= alignof(std::max_align_t))
            PoolNoeudsSyns::Rends(bloc, sizeof(T));
        else
            ::operator delete(bloc);
    }
    template <class U>
    bool operator==(AllocateurSyns<U> const &) const noexcept
    {
        return true;
    }
};

class LIBPARLANCE_EXPORT XMLGenerateurSynonymesImpl : public XMLGenerateurSynonymes, public XMLGenerateurOuvrageImpl {
public:
    using Marques = std::list<XMLGenerateurOuvrageImpl::Marque>;
    struct NivSyn;

    using CleTriSyn = CleTriSynonyme;

    struct Syn;
    using ListeSyns = std::list<Syn, AllocateurSyns<Syn>>;

    // One related word.
    struct LIBPARLANCE_EXPORT Syn {
        // The intensities a reader may ask for, with their option words "Faible",
        // "Neutre", "Forte" and "Toute".
        enum Intensite : int32_t { kFaible = 0, kNeutre = 1, kForte = 2, kToute = 3 };
        // The word of an intensity; any other value gives "Toute".
        static UniChaine ChainePourIntensite(int32_t intensite);
        // The index of the word among the four, 4 when it is none of them.
        static int32_t IntensitePourChaine(UniChaine const &chaine);

        // Attribute bit 0x4 is weak, 0x8 strong, neither neutral. Any value outside 0
        // to 2 (all intensities) is true.
        bool EstIntensite(int32_t intensite) const;
        // The cardinalities of the see-also levels added up.
        uint16_t CompteVoirAussi() const;

        // The link to the synonym's article: its own fields, or those of the
        // word the language module keeps (lien), which every article listing
        // the word shares instead of copying them.
        UniChaine const &Fragment() const { return lien ? lien->fragmentEncoday : fragmentEncoday; }
        UniChaine const &IdMot() const { return lien ? lien->clePrimaire : clePrimaire; }
        UniChaine const &IdMotFlexion() const { return lien ? lien->clePrimaireFlexion : clePrimaireFlexion; }

        nbk::ChaineN mot; // prefix, form and suffix joined
        UniChaine fragmentEncoday;
        UniChaine clePrimaire;        // idMot
        UniChaine clePrimaireFlexion; // idMotFlexion
        std::shared_ptr<LienMotSynonyme const> lien; // when set, the three above stay empty
        UniChaine contexte;
        UniChaine prefixe;
        UniChaine suffixe;
        UniChaine separateur; // written after the synonym; "F" stands for none
        int32_t noSens = 0;   // the synonym's key in the hyponym and hyperonym tables
        bool multiMot = false;
        bool expression = false;
        ListeSyns sousSyns; // alternatives, written joined by "/"
        std::list<std::shared_ptr<NivSyn>> voirAussi;
        double pertinence = 0.0;
        int32_t attributs = 0; // 0x4 weak, 0x8 strong
        int32_t frequence = 0;
        uint32_t noMot = 0; // the synonym's word number (0: none)
        // The word comes from a personal dictionary: its text is the user's, not
        // the engine's data, and is written escaped whole.
        bool dicoPerso = false;
        // Its alphabetical key of its own (null: its link's when the language
        // module keeps one there, else made when the sort needs it).
        std::shared_ptr<CleTriSyn const> cleTri;
    };

    // A see-also entry of a sense: a synonym whose hyponym groups can be loaded under
    // it in the shown page.
    struct LIBPARLANCE_EXPORT VoirAussi {
        nbk::ListeC<uint32_t> groupes;
        nbk::ChaineN texte;
        uint32_t compte = 0; // the words under it
        UniChaine fragmentEncoday;
        UniChaine clePrimaire;
        UniChaine clePrimaireFlexion;
        bool dicoPerso = false; // as the synonym's
    };

    // One level of the article: a sense, a group, a set of related words.
    struct LIBPARLANCE_EXPORT NivSyn {
        // The synonyms of the level plus the cardinalities of its sub-levels.
        uint64_t Cardinalite() const;
        // "SousUnSyn" for provenance 1, else empty.
        UniChaine ChProvenance() const;

        UniChaine titre;
        UniChaine separateur; // between its synonyms; empty gives ", "
        Marques marques;
        ElementAffichable type = kSynonymes;
        ListeSyns syns;
        std::list<std::shared_ptr<NivSyn>> sousNiveaux;
        std::list<VoirAussi> voirAussi;
        bool censure = false;
        bool consolide = false;
        int32_t provenance = 0; // 1: built under a synonym
    };

    // A super-sense grouping levels.
    struct LIBPARLANCE_EXPORT SynSuperSens {
        UniChaine titre;
        std::list<std::shared_ptr<NivSyn>> niveaux;
        bool censure = false;
    };

    // One entry of the list handed to the indexes. Two entries are the same when
    // their synonyms are, whatever their kinds and flags.
    struct LIBPARLANCE_EXPORT SynonymePourIndex {
        SynonymePourIndex(UniChaine synonyme, int32_t type, bool drapeau, UniChaine fragment, bool censure)
            : synonyme(std::move(synonyme)), type(type), drapeau(drapeau), fragment(std::move(fragment)),
              censure(censure)
        {
        }
        bool operator==(SynonymePourIndex const &autre) const { return synonyme == autre.synonyme; }

        UniChaine synonyme;
        int32_t type = 0; // -1 for the level's own entry
        bool drapeau = false; // pronominal
        UniChaine fragment;
        bool censure = false;
    };

    // The display options are copied; the intensity shown comes from
    // kOptionAffichageSynsIntensite (3, all, when absent); the sort order is the
    // index of kOptionAffichageSynsTri's value among "Alphabetique", "Longueur",
    // "Pertinence" and "Frequence" (4 for another value), else 2 (relevance) for the
    // synonyms article and 0 (alphabetical) for the antonyms article. The locale
    // names the collation of the alphabetical order.
    XMLGenerateurSynonymesImpl(ContextePerso const &contexte, char const *locale,
                               nbk::TableTriee<UniChaine, UniChaine> const &options, bool synonymes,
                               bool sansLigneSensSuperSensUnNiveau);
    XMLGenerateurSynonymesImpl(XMLGenerateurSynonymesImpl const &) = default;
    // Assigns the base part, every member in order, then the mask and the counters.
    XMLGenerateurSynonymesImpl &operator=(XMLGenerateurSynonymesImpl const &autre);
    ~XMLGenerateurSynonymesImpl() override;

    void AfficheElement(ElementAffichable element) { masqueAffiche |= 1u << element; }
    void AffichePasElement(ElementAffichable element) { masqueAffiche &= ~(1u << element); }
    bool OnAfficheElement(ElementAffichable element) const
    {
        return element >= 0 && element < kNbElementsAffichables && ((masqueAffiche >> element) & 1u);
    }
    int32_t DonneNbElement(ElementAffichable element) const
    {
        return element >= 0 && element < kNbElementsAffichables ? nbElements[element] : 0;
    }
    int32_t DonneNbElementQuOnAffiche() const;
    int32_t DonneNbElementQuOnAffichePossible() const;
    int32_t DonneNbElementPossible(ElementAffichable element) const
    {
        return element >= 0 && element < kNbElementsAffichables ? nbElementsSansCensure[element] : 0;
    }
    // Counts a level's related words (with their sub-synonyms) under its kind: in
    // both counts, and out of the shown count again when the level is censored and
    // the article is.
    void CompteNiveau(NivSyn const &niveau, bool articleCensure);
    // n more in both counts of the kind; n fewer in its shown count. A kind outside
    // the nine counts nothing.
    void AjouteTotal(int32_t type, int32_t n);
    void DiminueTotal(int32_t type, int32_t n);
    // Whether the kinds shown have content without censorship; stored in the base
    // part's flag, which is returned.
    bool AContenuSansCensure();
    // "syn_ident_%d" with the counter incremented first.
    UniChaine DonneIDLienUnique();
    int32_t DonneCompteIDLienUnique() const { return compteIDLienUnique; }
    bool DoitVerifierSiVedetteDansListeFlexions() const { return verifieVedetteDansFlexions; }
    // n more words in the see-also levels under synonyms (never shown in the
    // counts): the writing makes room for them too.
    void AjouteMotsSousSynonymes(uint64_t n) { motsSousSynonymes += n; }
    int32_t DonneIntensite() const { return intensite; }
    int32_t DonneOrdreTri() const { return ordreTri; }
    // True for the synonyms article, false for the antonyms article.
    bool EstSynonymes() const { return synonymes; }
    bool EstAntonymes() const { return !synonymes; }
    // Censorship of the page: bit 0 of the page options.
    bool CensureActive() const { return (DonneOptionsPage() & 0x01) != 0; }
    std::list<std::shared_ptr<SynSuperSens>> &PreteSuperSens() { return superSens; }
    std::list<std::shared_ptr<SynSuperSens>> const &PreteSuperSens() const { return superSens; }
    Marques &PreteMarques() { return marques; }
    Marques const &PreteMarques() const { return marques; }
    uint64_t DonneNbSens() const { return nbSens; }
    void MetsNbSens(uint64_t nb) { nbSens = nb; }
    // Set by the conversion: the tree is filled, and a lone titled super-sense is
    // written as a super-sense.
    void MetsConverti() { converti = true; }
    bool EstConverti() const { return converti; }
    void MetsEnveloppeSuperSensTitre(bool valeur) { enveloppeSuperSensTitre = valeur; }
    bool EnveloppeSuperSensTitre() const { return enveloppeSuperSensTitre; }
    bool SansLigneSensSuperSensUnNiveau() const { return sansLigneSensSuperSensUnNiveau; }
    // The display options the generator was made with.
    nbk::TableTriee<UniChaine, UniChaine> const &DonneOptions() const { return options; }
    // The option's value, empty when it is absent.
    UniChaine DonneOption(UniChaine const &cle) const;
    // "syn".
    UniChaine IdentifiantOuvrage() const override;

    // The order of the synonyms of a level, by the generator's sort: whether a
    // comes before b. Alphabetical compares the lower-cased letters, digits,
    // apostrophes, hyphens, periods and blanks in the article's collation; length
    // the shorter first; relevance the higher first, then frequency; frequency the
    // higher first, then alphabetical. Another sort gives no order.
    bool SynAvant(Syn const &a, Syn const &b) const;
    // The synonyms of a list in that order (a stable sort).
    void TrieSyns(ListeSyns &syns) const;
    // The alphabetical key of a text in the article's collation, for the
    // synonyms that carry theirs.
    std::shared_ptr<CleTriSyn const> FaisCleTri(nbk::ChaineN const &texte) const;

    struct PaireElementCode {
        XMLGenerateurSynonymes::ElementAffichable element;
        UniChaine code;
    };
    // The XML codes of the kinds of levels, in the order they are searched:
    // hyperonyme, hyponyme, synant, ensemble, element, synant (antonyms), conversif,
    // reversif, nonP.
    static constexpr int kNbElemAffXML = 9;
    static PaireElementCode const mesElemAffXML[kNbElemAffXML];

    // The code of the first pair of the table whose kind is the given one (kinds 0
    // and 4 both give "synant"); empty for a kind that no pair holds.
    static UniChaine DonneCodeXMLSelonTypNivSyn(XMLGenerateurSynonymes::ElementAffichable element);

    // The separator written after a synonym: "/" when it has alternative forms,
    // else its own separator, which is empty when its end marker is "F".
    static UniChaine DonneSeparateurSyn(bool aFormesAlternatives, UniChaine const &separateur,
                                        UniChaine const &marqueFin);

    // The data group of a see-also sub-level: hyponyms (1) give group 0, hyperonyms
    // (2) group 1, any other kind none.
    static std::optional<DonneesSynonymes::Groupe> Groupe(int32_t element);

    // ---- The article ----
    // Type 7 the synonyms article, type 8 the antonyms article, any other nothing.
    UniChaine DonneXMLPartiel(eTypeContenu type) override;
    // The whole page of the article in the display options of the platform; the
    // buffer then holds it.
    UniChaine const &DonneHTML(int32_t inutilise = 0);
    // The related content a link asks for: the article of this generator's kind
    // ("typeContenu" "synonymes" or "antonymes"); the base's contents otherwise.
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres,
                                      bool drapeau) override;
    // The article is withheld: censorship is on and the headword censored.
    bool EstArticleRetenu() const { return CensureActive() && EstVedetteCensuree(); }

    // ---- Summary, word list and see-also loading ----
    // A converter for the see-also requests of the shown page, made for the work
    // preferences byte and the display options; the language module sets it.
    using FabriqueConvertisseur = std::function<std::unique_ptr<XMLConvertisseurSynonymesML>(
        uint8_t preferences, nbk::TableTriee<UniChaine, UniChaine> const &options)>;
    void MetsFabriqueConvertisseur(FabriqueConvertisseur fabrique) { fabriqueConvertisseur = std::move(fabrique); }
    // The synonyms in a text of about the given length; nb receives how many.
    UniChaine DonneResume(uint32_t longueur, uint8_t *nb);
    // Every sense title and synonym of the tree, hidden ones included.
    void DonneListeSynonyme(std::list<SynonymePourIndex> &liste, bool expressionsSeulement);
    // The HTML of the tree for a shown page whose last link identifier is given,
    // escaped for a JSON string.
    UniChaine DonneJavaScriptVoirAussiSousSyn(uint32_t dernier);
    // The answer to the page's "actionVoirAussiSousSyns" request; empty otherwise.
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *mot, InterfaceRovavo *interface,
                                                 ParametresLien &parametres) override;
    // The see-also answer: {"listeContenus":[{"contenu":…,"idSyn":…},…],
    // "nomAction":"chargeSousNiveauSyn"} for the valid senses of the request; empty
    // for a request that cannot be answered (a parameter missing, a bad last
    // identifier or kind, a "json" that is not an array, too long or too deep).
    static UniChaine DonneJSAsyncVoirAussiSousSyn(ParametresLien const &parametres,
                                                  InterfaceRovavo_MotResultat const *mot, uint8_t preferences,
                                                  nbk::TableTriee<UniChaine, UniChaine> const &options,
                                                  FabriqueConvertisseur const &fabrique);
    // Limits of the request: its "json" text, and the senses of one answer.
    static constexpr size_t kTailleMaxJSON = 1 << 20;
    static constexpr int kProfondeurMaxJSON = 16;
    static constexpr size_t kMaxSensDemandes = 256;

    // A synonym's link attributes as its element writes them: the fragment's
    // escaped value, then "\" idMot=\"", the word key's, "\" idMotFlexion=\"" and
    // the inflection key's (the quotes around the whole are the element's).
    static std::u16string AttributsLien(UniChaine const &fragment, UniChaine const &idMot,
                                        UniChaine const &idMotFlexion);

protected:
    void DonneResumeSynonyme(UniChaine &resume, NivSyn const &niveau, int32_t element, bool tousTypes,
                             uint32_t &limite, uint8_t *nb);
    void DonneListeSynonyme(std::list<SynonymePourIndex> &liste, NivSyn const &niveau, int32_t element,
                            bool expressionsSeulement, bool pronominal);
    UniChaine DonneXMLSynonymes();
    UniChaine DonneXMLAntonymes();
    void GenereXML(SynSuperSens const &superSens);
    void GenereXML(NivSyn const &niveau, bool hypo, bool sansSens, bool sansVoirAussi);
    void GenereXML(Syn const &syn, bool sansVoirAussi);
    // The synonym written with another separator (the last alternative of a
    // synonym takes the synonym's own).
    void GenereXML(Syn const &syn, bool sansVoirAussi, UniChaine const &separateur);
    void GenereXMLContenuSynAnt();
    void GenereXMLIndicationFiltre();
    void GenereXMLTitreSyn();
    void GenereXMLTitreAnt();
    // The element of a common synonym, written at once; false, writing
    // nothing, when the synonym needs the general way.
    bool EcrisSynTelQuel(Syn const &syn, bool sansVoirAussi, UniChaine const &separateur);
    void GenereXMLTitreOuvrage(bool articleSynonymes);
    void GenereXMLVoirAussi(NivSyn const &niveau);
    // Hidden: censorship on and the element censored.
    bool EstCache(bool censure) const { return CensureActive() && censure; }
    bool OnADesSynsAAfficherSousSuperSens(SynSuperSens const &superSens) const;
    bool OnADesSynsAAfficherAuPremierNiveau(NivSyn const &niveau) const;
    bool OnADesSynsAAfficherAuDeuxiemeNiveau(NivSyn const &niveau) const;
    // An attribute's value from the data.
    static UniChaine Attribut(UniChaine const &valeur);

private:
    nbk::TableTriee<UniChaine, UniChaine> options;
    int32_t intensite = Syn::kToute;
    nbk::TriChaineNLocale tri;
    int32_t ordreTri = 2;
    bool synonymes = true;
    bool enveloppeSuperSensTitre = false;
    bool verifieVedetteDansFlexions = false;
    bool converti = false;
    bool sansLigneSensSuperSensUnNiveau = false;
    Marques marques;
    std::list<std::shared_ptr<SynSuperSens>> superSens;
    uint64_t nbSens = 0;
    uint32_t masqueAffiche = 0x1FF;
    int32_t nbElements[kNbElementsAffichables] = {};
    int32_t nbElementsSansCensure[kNbElementsAffichables] = {};
    int32_t compteIDLienUnique = 0;
    FabriqueConvertisseur fabriqueConvertisseur;
    // The tree is written straight into the article's buffer, in the same
    // text as what the base part writes there (marks).
    bool ecritureOuverte = false;
    // The words of the see-also levels under synonyms, which the counts of
    // kinds leave out, for the room the writing makes.
    uint64_t motsSousSynonymes = 0;
    std::u16string &Ecriture();
    // Room in the buffer for the tree as its counts foretell it.
    void ReserveEcriture();
    // Once the tree's writing is done: the buffer's cached state is dropped.
    void VideEcriture();
    // Opens the writing into a text when none is open, and closes it.
    class EcritureOuverte;
};

// The converter of a word's synonyms records into the synonyms or the antonyms
// article. It owns the generator it fills until a caller takes it
// (DonneGenerateurSynonymes, or Conv under one word). The language module derives
// from it and answers the abstract operations over its data; the defaults of the
// other hooks build a valid tree.
class LIBPARLANCE_EXPORT XMLConvertisseurSynonymesML : public XMLConvertisseurOuvrageML {
public:
    using Syn = XMLGenerateurSynonymesImpl::Syn;
    using ListeSyns = XMLGenerateurSynonymesImpl::ListeSyns;
    using NivSyn = XMLGenerateurSynonymesImpl::NivSyn;
    using SynSuperSens = XMLGenerateurSynonymesImpl::SynSuperSens;
    using VoirAussi = XMLGenerateurSynonymesImpl::VoirAussi;
    using Marque = XMLGenerateurOuvrageImpl::Marque;
    using Marques = XMLGenerateurSynonymesImpl::Marques;

    // No-break space, ";" and a space: between merged sub-levels of a level.
    static UniChaine const kSeparateurPointVirgule;
    // "/": offered to the language modules.
    static UniChaine const kSeparateurBarreOblique;
    // Groups nest at most this deep; deeper ones (a damaged or cyclic record) are
    // left out.
    static constexpr int kProfondeurMax = 32;

    // The label and the mark numbers of a sense.
    struct InfoSensSyn {
        nbk::ChaineN libelle;
        nbk::ListeC<uint16_t> marques;
    };

    // No generator yet, every state empty; the word result and the interfaces go to
    // the base converter.
    explicit XMLConvertisseurSynonymesML(MotResultatImpl **mot = nullptr, InterfaceRovavoImpl *interfaceRovavo = nullptr,
                                         InterfaceRovavoML *interfaceML = nullptr);
    XMLConvertisseurSynonymesML(XMLConvertisseurSynonymesML const &) = delete;
    XMLConvertisseurSynonymesML &operator=(XMLConvertisseurSynonymesML const &) = delete;
    // Deletes the generator still held and the headword's structure.
    ~XMLConvertisseurSynonymesML() override;

    // The word result and the lexical interface of the base converter.
    MotResultatImpl *_MotResultat() const;
    InterfaceRovavoImpl *_PreteInterfaceRovavo() const;

    // The headword's synonyms record, owned from then on (null: none).
    void MetsStructure(std::unique_ptr<StructureSynsMot> structure) { structureMot = std::move(structure); }
    StructureSynsMot const *PreteStructure() const { return structureMot.get(); }
    XMLGenerateurSynonymesImpl *Generateur() const { return generateurSynonymes.get(); }
    // The generator, handed to the caller.
    std::unique_ptr<XMLGenerateurSynonymesImpl> DonneGenerateurSynonymes();

    // The see-also article of one synonym: the levels of the synonym's hyponym
    // (group 0) or hyperonym (group 1) groups under one root, consolidated. The
    // caller owns the generator; null when the converter has none.
    virtual std::unique_ptr<XMLGenerateurSynonymesImpl> Conv(uint32_t noSens, DonneesSynonymes::Groupe groupe);
    using XMLConvertisseurOuvrageML::Conv;

    // Whether the headword's language is French.
    bool EstFrancais() const;

protected:
    // ---- What the language module answers ----
    virtual Marque DonneMarque(uint16_t noMarque) = 0;
    // The record of a sense; null when the data has none.
    virtual std::shared_ptr<InfoSensSyn> DonneInfoSens(uint32_t noSens) = 0;
    virtual DonneesSynonymes const *DonneDonneesSynonymes() = 0;
    virtual DonneesProximites const *DonneDonneesProximites() = 0;
    virtual nbk::ListeC<nbk::ChaineN> DonneFormesExclues() = 0;
    virtual bool AccepteSyn(StructureSyn const &structure, ListeSyns const &syns) = 0;
    virtual void TraiteMarques(Marques &marques, bool premierNiveau) = 0;
    virtual void TraiteChaine(UniChaine &texte) = 0;

    // ---- Hooks with defaults ----
    // A group by number: the synonyms data's.
    virtual std::shared_ptr<StructureSynGroupe> DonneGroupe(uint32_t numero);
    // The hyponym (group 0) or hyperonym (group 1) group numbers of a synonym's sense
    // number; any other group gives none. A damaged list gives none, logged.
    virtual nbk::ListeC<uint32_t> Groupes(uint32_t noSens, int32_t groupe);
    // What a module keeps of its data for all its articles, read without a
    // copy: a group (`connu` false when the module does not answer, and
    // DonneGroupe is asked; true with null when there is no such group), and
    // the same lists as Groupes (null: Groupes is asked). The defaults keep
    // nothing.
    virtual StructureSynGroupe const *GroupeGarde(uint32_t, bool &connu)
    {
        connu = false;
        return nullptr;
    }
    virtual std::vector<uint32_t> const *GroupesGardes(uint32_t, int32_t) { return nullptr; }
    // The relevance of a synonym to the headword, from the proximities data.
    virtual std::optional<double> DonneProximite(uint32_t noSyn, uint32_t noMot);
    // The written form of a word number; the word result of a word number (null:
    // none); its strength traits (4 weak, 8 strong).
    virtual UniChaine DonneFormeParNumero(uint32_t noMot);
    virtual std::unique_ptr<InterfaceRovavo_MotResultat> DonneMotParNumero(uint32_t noMot);
    virtual int32_t DonneTraitFortFaible(InterfaceRovavo_MotResultat const &mot);
    // What a synonym's link takes of its word. The default asks DonneMotParNumero
    // each time; a module that keeps these per word number answers from there.
    // Empty when the number names no word.
    using LienMot = LienMotSynonyme;
    virtual std::optional<LienMot> DonneLienMot(uint32_t noMot);
    // The same link shared: a module that keeps its words' links hands out its
    // own, which the synonyms then point to; the default wraps DonneLienMot.
    virtual std::shared_ptr<LienMot const> DonneLienMotPartage(uint32_t noMot);
    // The text of a synonym shown by its word's form alone (no display form,
    // prefix or suffix), exactly as DonneChaineSyn makes it, for a module that
    // keeps it with the word; null (the default) lets DonneChaineSyn make it.
    virtual nbk::ChaineN const *DonneTexteParForme(uint32_t noMot);
    // The kind of a group's level from its stored type byte: 2 hyperonyms, 3
    // hyponyms, 5 sets, 6 antonyms, 7 conversives, 8 reversives, 9 negations, 10
    // elements, any other synonyms. A module whose data codes its kinds otherwise
    // answers its own.
    virtual XMLGenerateurSynonymes::ElementAffichable TypeGroupe(StructureSynGroupe const &groupe);
    // Whether only first-level marks are kept on the senses.
    virtual bool MarquesSensPremierNiveauSeulement();
    // Whether a word from a personal dictionary (its text comes from outside the
    // engine's data).
    virtual bool EstMotDicoPerso(uint32_t noMot);

    virtual bool AfficheMarquePremierNiveau(Marque const &marque);
    virtual bool AfficheSyn(nbk::ChaineN const &texte);
    // Whether only the neutral usage marks are to be shown: the generator's option
    // kOptionAffichageSynsMarque is "NeutreSeulement". Absent (or no generator yet):
    // every mark is shown.
    virtual bool AfficheMarquesNeutreSlmt();
    virtual bool AfficheVoirAussiDeSynonyme(int32_t type) { return type == 0; }
    virtual bool AfficheVoirAussiHyponymeDeHyponyme(int32_t type) { return type == 1; }
    virtual bool AfficheVoirAussiHyperonymeDeHyponyme(int32_t type) { return type == 2; }
    virtual void ConsolideNiveauSuperSensAfter(std::shared_ptr<SynSuperSens> const &) {}
    virtual void ConsolideNiveauSynAfter(std::shared_ptr<NivSyn> const &) {}
    virtual void TraiteSuperSensUnilingue(StructureSynSuperSens const &, SynSuperSens &) {}
    virtual void TraiteSynSensUnilingue(StructureSynSens const &, NivSyn &) {}
    virtual void TraiteSynUnilingue(StructureSyn const &, Syn &, ListeSyns const &) {}
    virtual void TraiteGroupeUnilingue(StructureSynGroupe const &, NivSyn &) {}
    // A synonym built soon after the current one: a module may start fetching
    // what it keeps of its word, which the building then finds at hand. Each
    // synonym is announced twice: two ahead (`proche` false), where the word
    // is kept can be looked up; the next one (`proche` true), what was kept
    // there, fetched the time before, can be followed.
    virtual void PrepareSyn(StructureSyn const &, bool /*proche*/) {}
    // A see-also group's count, kept across articles by a module that keeps
    // it: what the count gave, how many levels it built and how deep below
    // where it started it looked. `reglages` holds what the count depends on
    // besides the group (intensity, censorship, neutral marks only, which
    // article). The converter asks to keep only a count in which no mark, no
    // excluded form or word and no cut (depth, number of levels) took part; the
    // module keeps it only when every word met was one of its own, and answers
    // AccepteSyn, AfficheSyn and the texts the same for every article.
    struct CompteVoirAussiGarde {
        uint64_t compte = 0;
        int32_t groupes = 0;
        int32_t profondeur = 0;
    };
    virtual std::optional<CompteVoirAussiGarde> DonneCompteVoirAussiGarde(uint32_t, uint32_t) { return std::nullopt; }
    virtual void GardeCompteVoirAussi(uint32_t, uint32_t, CompteVoirAussiGarde const &) {}
    // A see-also level built under a hyponym or hyperonym, kept the same way
    // by a module across articles: the level, consolidated (null when the
    // group gives none), how many levels it built and how deep it looked.
    // The converter offers only a level in which no mark, no excluded word,
    // no cut and nothing made for the article's headword took part; the
    // module keeps it only when every word met was one of its own, and never
    // changes it: every article that lists the synonym shares it. The
    // settings are a count's plus the sort order and the language's merges.
    struct NiveauVoirAussiGarde {
        std::shared_ptr<NivSyn> niveau;
        int32_t groupes = 0;
        int32_t profondeur = 0;
    };
    virtual std::optional<NiveauVoirAussiGarde> DonneNiveauVoirAussiGarde(uint32_t, uint32_t) { return std::nullopt; }
    virtual void GardeNiveauVoirAussi(uint32_t, uint32_t, NiveauVoirAussiGarde const &) {}

    // The body of the conversion (the base converter's Conv runs it).
    void CorpsConv() override;

    // ---- Levels ----
    std::shared_ptr<SynSuperSens> CreeNiveauSuperSens(StructureSynSuperSens const &structure);
    std::shared_ptr<NivSyn> CreeNiveauSens(StructureSynSens const &sens, bool premierNiveauSeulement);
    std::shared_ptr<NivSyn> CreeNiveauGroupe(StructureSynGroupe const &groupe, NivSyn &parent);
    void TraiterListeSens(nbk::ListeC<std::shared_ptr<StructureSynSens>> const &sens, SynSuperSens &superSens);
    void TraiterListeGroupe(nbk::ListeC<StructureSynSens::InfoGroupeSyn> const &groupes, NivSyn &parent);
    void TraiterListeGroupeAvecEtiquette(nbk::ListeC<StructureSynSens::InfoGroupeSyn> const &groupes,
                                         NivSyn &sens);
    // One group of a sense under its entry's label.
    void TraiteGroupeDeSens(UniChaine libelle, StructureSynGroupe const &groupe, NivSyn &sens);
    // Records a group's number as placed (or as met by the see-also being built) and
    // looks it up; null when the data has none, or when the group is already one of
    // the groups being built around it (a cycle).
    StructureSynGroupe const *GroupeAPlacer(uint32_t numero, std::shared_ptr<StructureSynGroupe> &tenu);
    // A group by number, the module's kept one or DonneGroupe's (then held in
    // `tenu`); null when the data has none.
    StructureSynGroupe const *TrouveGroupe(uint32_t numero, std::shared_ptr<StructureSynGroupe> &tenu);
    // Groupes' answer, the module's kept list when it has one (else read into
    // `tampon`).
    std::span<uint32_t const> ListeGroupes(uint32_t noSens, int32_t groupe, std::vector<uint32_t> &tampon);
    void TraiterListeSynsMarques(nbk::ListeC<std::shared_ptr<StructureSynsMarques>> const &listes,
                                 std::shared_ptr<NivSyn> const &niveau);
    void TraiterSousGroupesSynonymes(StructureSynsMarques const &liste, std::shared_ptr<NivSyn> const &niveau,
                                     bool censure);
    void TraiterListeMarque(NivSyn &niveau, nbk::ListeC<uint16_t> const &marques, bool premierNiveauSeulement);
    void TraiterMarquesSynSens(NivSyn &niveau);
    void TraiterListeSyns(nbk::ListeC<std::shared_ptr<StructureSyn>> const &structures, ListeSyns &syns);
    void TraiteSyn(StructureSyn const &structure, ListeSyns &syns);
    // Whether the list holds a synonym of that word number: for the list
    // TraiterListeSyns is filling, from the numbers it received (read once
    // when the filling started, then as each synonym joins it); for another,
    // by walking it. Offered to the modules' AccepteSyn.
    bool ListeContientMot(ListeSyns const &syns, uint32_t noMot) const;
    // A synonym built (the one node of `construit`) joins the end of the list.
    void Joins(ListeSyns &syns, ListeSyns &construit);
    UniChaine DonneChaineSyn(StructureSyn const &structure, UniChaine &forme);
    // The sort key of the text of a synonym shown by the word's form (no
    // prefix, suffix or text of its own), for a module that keeps its words'
    // links; null without a generator.
    std::shared_ptr<CleTriSynonyme const> FaisCleTriForme(UniChaine forme);
    void TraiteSynProximite(StructureSyn const &structure, Syn &syn);

    // ---- Totals (nothing while a see-also is being built) ----
    void AjouteTotalSelonType(NivSyn const &niveau);
    void DiminueTotalSelonType(NivSyn const &niveau);
    void _AjouteTotalSelonType(int32_t type, int32_t n);
    void _DiminueTotalSelonType(int32_t type, int32_t n);

    bool ListeMarquesEstVide(Marques const &marques) const;
    bool CensureActive() const;

    // ---- See-also ----
    void TraiteSynVoirAussi(StructureSyn const &structure, Syn &syn);
    void TraiteSynVoirAussiHyperHypo(StructureSyn const &structure, Syn &syn, std::span<uint32_t const> groupes);
    // The words the see-also levels of those groups would hold (what
    // TraiteSynVoirAussiHyperHypo gives a scratch synonym), each group's count
    // made once per conversion.
    uint64_t CompteVoirAussiGroupes(std::span<uint32_t const> groupes);
    // A see-also level joins a synonym's; the generator is told its words.
    void AttacheVoirAussi(Syn &syn, std::shared_ptr<NivSyn> niveau);
    void TraiteVoirAussi(NivSyn &sens, std::vector<VoirAussi> &entrees, int32_t type);

    // ---- Consolidation and censorship ----
    void ConsolideNiveaux();
    void ConsolideNiveauSuperSens(std::shared_ptr<SynSuperSens> const &superSens);
    void ConsolideNiveauSyn(std::shared_ptr<NivSyn> const &niveau);
    void ConsolideSyns(ListeSyns &syns, NivSyn &niveau);
    void ConsolideSyn(Syn &syn);
    void DeplacerSynsVersParent(std::shared_ptr<NivSyn> const &enfant, std::shared_ptr<NivSyn> const &parent,
                                UniChaine const &separateur);
    void ParcoursSuperSensEtMetsCensure(std::shared_ptr<SynSuperSens> const &superSens);
    void ParcoursNiveauEtMetsCensure(std::shared_ptr<NivSyn> const &niveau, int32_t profondeur, int32_t type);

    // ---- Offered to the language module ----
    void RemonteSousNiveauxAntonymes(std::shared_ptr<NivSyn> const &niveau);
    void RemonteSousNiveauxHypoHyper(std::list<std::shared_ptr<NivSyn>> &niveaux);
    bool DoitRamenerSousNiveauxAuParent(NivSyn const &niveau, NivSyn const &parent) const;
    static void AjouteSeparateurs(ListeSyns &syns, UniChaine const &separateur);

    // A see-also entry is being processed.
    bool EstEnTraitementVoirAussi() const { return !voirAussiEnCours.EstVide(); }

    XMLGenerateurSynonymesImpl *PreteGenerateurSynonymes() const { return generateurSynonymes.get(); }
    // Takes the generator over; the base converter's generator becomes that one.
    void MetsGenerateurSynonymes(std::unique_ptr<XMLGenerateurSynonymesImpl> nouveau);
    nbk::EnsembleTriay<uint32_t> &PreteVoirAussiEnCours() { return voirAussiEnCours; }
    nbk::EnsembleTriay<uint32_t> const &PreteGroupesPlaces() const { return groupesPlaces; }
    nbk::ListeC<uint32_t> &PreteSynsExclus() { return synsExclus; }
    int32_t DonneSensCourant() const { return sensCourant; }
    nbk::ListeT<int32_t> const &PretePileTypes() const { return pileTypes; }

    std::unique_ptr<XMLGenerateurSynonymesImpl> generateurSynonymes;
    std::unique_ptr<StructureSynsMot> structureMot;
    nbk::ListeC<nbk::ChaineN> formesExclues;
    nbk::ListeC<uint32_t> synsExclus;
    int32_t sensCourant = -1;
    nbk::ListeT<int32_t> pileTypes = nbk::ListeT<int32_t>(16);
    nbk::EnsembleTriay<uint32_t> groupesPlaces;
    nbk::EnsembleTriay<uint32_t> voirAussiEnCours;
    std::vector<VoirAussi> entreesVoirAussi;
    // The list TraiterListeSyns is filling and its synonyms' word numbers.
    ListeSyns const *listeRemplie = nullptr;
    std::vector<uint32_t> nosListeRemplie;
    // The groups being built, outermost first, and how many levels the conversion
    // built: cyclic or damaged data stops there.
    std::vector<uint32_t> cheminGroupes;
    int32_t profondeurGroupes = 0;
    int32_t nbGroupesConstruits = 0;
    // The see-also levels being built are only counted (a sense's entries): a
    // synonym holds its text, number and strength traits, not its link.
    bool compteVoirAussi = false;
    // A group's count, by number: it depends only on the group and on the
    // conversion's settings, and every synonym of the group's words asks again.
    std::unordered_map<uint32_t, uint64_t> comptesVoirAussi;
    // What the counts of see-also groups met: marks read, cuts, and the
    // deepest level looked at (to know whether a count can be kept).
    int64_t nbMarquesLues = 0;
    int64_t nbCoupures = 0;
    int32_t profondeurVue = 0;
    // The settings a see-also count depends on besides its group.
    uint32_t ReglagesCompteVoirAussi();
    uint32_t ReglagesNiveauVoirAussi();
    // A kept count or level holds here when building it here would cut
    // nothing either: not too deep, and not past the article's number of
    // levels.
    bool GardeTientIci(int32_t groupes, int32_t profondeur) const;
    // The synonyms whose link or relevance was made for the headword (a word
    // the module does not know, a proximity): a level holding one is the
    // article's own.
    int64_t nbSynsSelonVedette = 0;
    static constexpr int32_t kMaxGroupes = 4096;
    // The heading and the holder of the antonym groups of the sense being built.
    UniChaine etiquetteAntonymes;
    std::shared_ptr<NivSyn> porteurAntonymes;
};

// The filter indication of the article: singular and plural wording of the active
// filter, 1 when several filters are active. Static storage, no work at load.
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kFiltreActive;
