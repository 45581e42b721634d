#pragma once

// The synonyms and antonyms generator and the converter that consolidates their
// levels: the kinds of levels with their XML codes, the merge separators, the filter
// indication, the records of the article (levels, related words, super-senses,
// index entries) and the generator's state with its counts. Copies of the records
// are deep (every list rebuilt, every string copied) except the lists of shared
// pointers, whose copies share the pointed levels; moves take the lists over. The
// generator and the converter themselves complete these classes: the generator
// stays abstract until its article operations are written.

#include <cstdint>
#include <list>
#include <memory>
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

class ContextePerso;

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

class LIBPARLANCE_EXPORT XMLGenerateurSynonymesImpl : public XMLGenerateurSynonymes, public XMLGenerateurOuvrageImpl {
public:
    using Marques = std::list<XMLGenerateurOuvrageImpl::Marque>;
    struct NivSyn;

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

        nbk::ChaineN mot; // prefix, form and suffix joined
        UniChaine fragmentEncoday;
        UniChaine clePrimaire;
        UniChaine clePrimaireFlexion;
        UniChaine contexte;
        UniChaine prefixe;
        UniChaine suffixe;
        UniChaine autre;
        int32_t entier3 = 0; // the third integer of its StructureSyn
        bool drapeau1 = false;
        bool drapeau2 = false;
        std::list<Syn> sousSyns;
        std::list<std::shared_ptr<NivSyn>> voirAussi;
        uint64_t scalaire = 0;
        int32_t attributs = 0;
        int32_t entier4 = 0; // the fourth integer of its StructureSyn
    };

    // One level of the article: a sense, a group, a set of related words.
    struct LIBPARLANCE_EXPORT NivSyn {
        // The synonyms of the level plus the cardinalities of its sub-levels.
        uint64_t Cardinalite() const;
        // "SousUnSyn" for provenance 1, else empty.
        UniChaine ChProvenance() const;

        bool drapeau = false;
        UniChaine titre;
        UniChaine texte2;
        Marques marques;
        ElementAffichable type = kSynonymes;
        std::list<Syn> syns;
        std::list<std::shared_ptr<NivSyn>> sousNiveaux;
        std::list<UniChaine> enregistrements;
        bool censure = false;
        bool drapeau2 = false;
        int32_t provenance = 0;
    };

    // A super-sense grouping levels.
    struct LIBPARLANCE_EXPORT SynSuperSens {
        UniChaine titre;
        std::list<std::shared_ptr<NivSyn>> niveaux;
        uint64_t scalaire = 0;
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
        bool drapeau = false;
        UniChaine fragment;
        bool censure = false;
    };

    // The display options are copied; the intensity shown comes from
    // kOptionAffichageSynsIntensite (3, all, when absent); the sort order is the
    // index of kOptionAffichageSynsTri's value among "Alphabetique", "Longueur",
    // "Pertinence" and "Frequence" (4 for another value), else 2, or 0 for the
    // synonyms article (antonymes false). The work preferences join the arguments
    // with the article's writers, which read them.
    XMLGenerateurSynonymesImpl(ContextePerso const &contexte, char const *locale,
                               nbk::TableTriee<UniChaine, UniChaine> const &options, bool antonymes, bool drapeau);
    XMLGenerateurSynonymesImpl(XMLGenerateurSynonymesImpl const &) = default;
    // Assigns the base part, every member in order, then the mask and the counters.
    XMLGenerateurSynonymesImpl &operator=(XMLGenerateurSynonymesImpl const &autre);
    ~XMLGenerateurSynonymesImpl() override;

    void AfficheElement(ElementAffichable element) { masqueAffiche |= 1u << element; }
    void AffichePasElement(ElementAffichable element) { masqueAffiche &= ~(1u << element); }
    bool OnAfficheElement(ElementAffichable element) const { return (masqueAffiche >> element) & 1u; }
    int32_t DonneNbElement(ElementAffichable element) const { return nbElements[element]; }
    int32_t DonneNbElementQuOnAffiche() const;
    int32_t DonneNbElementQuOnAffichePossible() const;
    // Counts a level's related words (with their sub-synonyms) under its kind: in
    // both counts, and out of the shown count again when the level is censored and
    // the article is.
    void CompteNiveau(NivSyn const &niveau, bool articleCensure);
    // Whether the kinds shown have content without censorship; stored in the base
    // part's flag, which is returned.
    bool AContenuSansCensure();
    // "syn_ident_%d" with the counter incremented first.
    UniChaine DonneIDLienUnique();
    int32_t DonneCompteIDLienUnique() const { return compteIDLienUnique; }
    bool DoitVerifierSiVedetteDansListeFlexions() const { return verifieVedetteDansFlexions; }
    int32_t DonneIntensite() const { return intensite; }
    int32_t DonneOrdreTri() const { return ordreTri; }
    bool EstAntonymes() const { return antonymes; }
    std::list<std::shared_ptr<NivSyn>> &PreteNiveaux() { return niveaux; }
    // The display options the generator was made with.
    nbk::TableTriee<UniChaine, UniChaine> const &DonneOptions() const { return options; }
    // "syn".
    UniChaine IdentifiantOuvrage() const override;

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

private:
    nbk::TableTriee<UniChaine, UniChaine> options;
    int32_t intensite = Syn::kToute;
    nbk::TriChaineNLocale tri;
    int32_t ordreTri = 2;
    bool antonymes = false;
    bool drapeau1 = false;
    bool verifieVedetteDansFlexions = false;
    bool drapeau3 = false;
    bool drapeau = false;
    Marques marques;
    std::list<std::shared_ptr<NivSyn>> niveaux;
    uint64_t scalaire = 0;
    uint32_t masqueAffiche = 0x1FF;
    int32_t nbElements[kNbElementsAffichables] = {};
    int32_t nbElementsSansCensure[kNbElementsAffichables] = {};
    int32_t compteIDLienUnique = 0;
};

// The converter of the synonyms data into the synonyms article. It owns the
// generator it fills (deleted with it), so it is not copied; the conversion itself
// sets the generator and the state below.
class LIBPARLANCE_EXPORT XMLConvertisseurSynonymesML : public XMLConvertisseurOuvrageML {
public:
    // No-break space, ";" and a space: between merged sub-levels of a level.
    static UniChaine const kSeparateurPointVirgule;

    // One word met during the conversion.
    struct EnregistrementMot {
        std::list<UniChaine> liste;
        nbk::ChaineN mot;
        UniChaine chaines[3];
    };

    // No generator yet, every state empty; the word result and the interfaces go to
    // the base converter.
    explicit XMLConvertisseurSynonymesML(MotResultatImpl **mot = nullptr, InterfaceRovavoImpl *interfaceRovavo = nullptr,
                                         InterfaceRovavoML *interfaceML = nullptr);
    XMLConvertisseurSynonymesML(XMLConvertisseurSynonymesML const &) = delete;
    XMLConvertisseurSynonymesML &operator=(XMLConvertisseurSynonymesML const &) = delete;
    // Deletes the generator through its virtual destructor.
    ~XMLConvertisseurSynonymesML() override;

    // The word result and the lexical interface of the base converter.
    MotResultatImpl *_MotResultat() const;
    InterfaceRovavoImpl *_PreteInterfaceRovavo() const;

protected:
    // Whether only the neutral usage marks are to be shown: the generator's option
    // kOptionAffichageSynsMarque is "NeutreSeulement". Absent (or no generator yet):
    // every mark is shown.
    virtual bool AfficheMarquesNeutreSlmt();
    // A see-also entry is being processed.
    bool EstEnTraitementVoirAussi() const { return !voirAussiEnCours.EstVide(); }

    XMLGenerateurSynonymesImpl *PreteGenerateurSynonymes() const { return generateurSynonymes.get(); }
    // Takes the generator over; the base converter's generator becomes that one.
    void MetsGenerateurSynonymes(std::unique_ptr<XMLGenerateurSynonymesImpl> nouveau);
    nbk::EnsembleTriay<uint32_t> &PreteVoirAussiEnCours() { return voirAussiEnCours; }

    // The conversion's state; the conversion gives it meaning.
    std::unique_ptr<XMLGenerateurSynonymesImpl> generateurSynonymes;
    void *etat[8] = {};
    int32_t entier = -1;
    nbk::ListeT<char16_t> tampon = nbk::ListeT<char16_t>(16);
    nbk::EnsembleTriay<uint32_t> entrees;
    nbk::EnsembleTriay<uint32_t> voirAussiEnCours;
    std::vector<EnregistrementMot> enregistrements;
    nbk::ListeC<uint64_t> liste;
    nbk::ListeC<nbk::ChaineN> chaines;
};

// The filter indication of the article: singular and plural wording of the active
// filter, 1 when several filters are active. Static storage, no work at load.
extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const kFiltreActive;
