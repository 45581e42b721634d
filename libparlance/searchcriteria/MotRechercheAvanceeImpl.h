#pragma once

// The data of a word found by the advanced search and everything about it that
// does not depend on its language: its identity, its values by kind of
// information (ValeurDynamiqueRechAvancee), its keys and identifier, its history
// text, the fillers of the values that the criteria of a query show, and the
// splitting of a rhyme result into one result per syllable count.
//
// The language module derives the class of its words and answers the virtual
// operations that need its data (the category as stored, the number and gender
// tests, the phonetic services); every one of them has a neutral answer here, so
// that a word of a module that answers none of them is still a valid word that
// carries no language-specific value.
//
// A word is filled on the thread that runs the search and only read afterwards,
// except for its description (computed on first demand) and the marks the result
// set writes: one thread at a time.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/searchcriteria/MotRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurDynamiqueRechAvancee.h"

class ContextePerso;
class IdentificateurMotUniversel;
class InterfaceRovavo;
class ResultatsRechercheAvanceePriveeCommun;
class SourceDefinitionsRA;
class ResultatsRechercheAvanceePriveeGenerique;
class ValeurRechercheAvancee;
enum eTypClePrimaireMotResultat : uint8_t;
enum class eLangue : int32_t;
namespace dicophono {
class ConvertisseurPhonetique;
} // namespace dicophono
namespace rdico {
class InfoFormeDico;
} // namespace rdico

// The keys of a word's values; each enumerator bears the name of the accessor
// that reads it.
enum class eTypeIdentValDynamique : int32_t {
    Domaines = 0,
    NiveauxDeLangue = 1,
    LanguesOrigines = 2,
    Rectifications = 3,
    Genre = 4,
    Nombre = 5,
    Richesses = 6,
    Rimes = 7,
    RimesSyllabes = 8,
    NosMotsSurligner = 9,
    // The sense number, as a list of one; set by the result set, read by nobody here.
    ListeNoSens = 10,
    RimesAvec = 11,
    InfoAnagramme = 12,
    InfoMotContient = 13,
    Population = 14,
    Superficie = 15,
    Monnaie = 16,
    PaysOrigine = 17,
    LangueEncyclopedique = 18,
    ContextesPositifNegatif = 19,
    TypeTraduction = 20,
    IdGroupeDE = 21,
    InfoMotComposay = 22,
};

// What a dictionary form tells the word results beyond the form itself: the
// dictionaries' forms implement it beside rdico::InfoFormeDico. A form without it
// reads as no host entry, no particular sense, no attached search values.
class LIBPARLANCE_EXPORT InfoFormeRechercheAvancee {
public:
    // One value by which the search matched the form: the criterion's identifier
    // ("Definition", "Traduction", "Rime", "NombreDeSyllabes"...) and the value.
    using ValeursParCritere = nbk::ListeT<std::pair<nbk::ChaineN, ValeurRechercheAvancee>>;

    virtual ~InfoFormeRechercheAvancee();
    // The entry that describes the form's expression (a locution), 0 for none.
    virtual unsigned int NoMotHote() const;
    // The sense the form stands for; 255 for the whole word.
    virtual uint8_t NoSens() const;
    virtual std::pair<uint8_t, uint8_t> PositionTrad() const;
    virtual bool EstVariantePrincipale() const;
    // Empty by default.
    virtual ValeursParCritere const &ValeursRechercheAvancee() const;
};

// The data a dictionary's advanced-search index gives the fillers of result
// words; the indexes implement it beside IndexRechercheAvancee. An index without
// it has no such data.
class LIBPARLANCE_EXPORT DonneesMotsRechercheAvancee {
public:
    struct DonneeEncyclopedique {
        uint32_t noSens = 0;
        uint32_t type = 0;
        uint32_t valeur = 0;
    };
    virtual ~DonneesMotsRechercheAvancee();
    // The enumerated values of a criterion ("LangueOrigine") for a word's sense.
    virtual nbk::ListeT<unsigned int> DonneValeursCriterePourMot(nbk::ChaineN const &critere, unsigned int noMot,
                                                                 uint8_t noSens);
    virtual nbk::ListeT<DonneeEncyclopedique> DonneDonneesEncyclopediques(unsigned int noMot);
    // The text an encyclopedic record of kind 12, 13 or 255 names by its value.
    virtual nbk::ChaineN DonneChaineDonneeEncyclopedique(uint32_t valeur);
};

class LIBPARLANCE_EXPORT MotRechercheAvanceeImpl : public MotRechercheAvancee {
public:
    using V = ValeurDynamiqueRechAvancee;
    using ValeursParCritere = InfoFormeRechercheAvancee::ValeursParCritere;
    static constexpr uint16_t kSansExpression = 0xFFFF;
    static constexpr uint8_t kSansSens = 255;

    MotRechercheAvanceeImpl() = default;
    MotRechercheAvanceeImpl(MotRechercheAvanceeImpl const &) = default;
    MotRechercheAvanceeImpl &operator=(MotRechercheAvanceeImpl const &) = default;
    ~MotRechercheAvanceeImpl() override;

    // ---- Values by key ----
    void MetsValeur(eTypeIdentValDynamique cle, ValeurDynamiqueRechAvancee valeur);
    ValeurDynamiqueRechAvancee const &Valeur(eTypeIdentValDynamique cle) const;
    bool PossedeValDyn(eTypeIdentValDynamique cle) const;
    void EnleveValeur(eTypeIdentValDynamique cle);
    // By the number of the criterion whose column shows the value (13 the gender,
    // 4 the domains...), for the callers that name values that way; a criterion
    // without a value of its own is ignored and reads empty.
    void MetsValeur(int32_t critere, ValeurDynamiqueRechAvancee valeur);
    ValeurDynamiqueRechAvancee const &Valeur(int32_t critere) const;

    // ---- Read by the result set ----
    // The copy keeps the concrete class when the module's class answers it;
    // otherwise a copy of the common part.
    std::shared_ptr<MotRechercheAvancee> Clone() const override;
    unsigned int NoMot() const override { return noMot; }
    nbk::ChaineN const &IdentDico() const override { return identDico; }
    nbk::ChaineN const &Forme() const override { return forme; }
    nbk::ChaineN const &FormeSansAffixe() const override;
    PaireCateg const &Categ() const override { return categ; }
    PaireCateg const &CategGrammaticale() const override { return categGrammaticale; }
    nbk::ChaineN const &CategSansGenreEtNombre() const override { return categSansGenreEtNombre; }
    bool EstFormeFlechie() const override { return estFormeFlechie; }
    bool ContientNonAlpha() const override { return contientNonAlpha; }
    bool EstVerbe() const override { return estVerbe; }
    bool EstNP() const override { return estNP; }
    bool EstVariantePrincipale() const override { return estVariantePrincipale; }
    bool ASupprimer() const override { return aSupprimer; }
    bool DicoPerso() const override { return dicoPerso; }
    eLangue Langue() const override { return langue; }
    unsigned int NoSens() const override { return noSens; }
    int32_t Freq() const override { return freq; }
    int32_t Pertinence() const override { return static_cast<int32_t>(pertinence); }
    uint64_t NombreDeLettres() const override { return nombreDeLettres; }
    unsigned int NbSyllabes() const override { return nbSyllabes; }
    unsigned int DistanceAnagramme() const override { return distanceAnagramme; }
    int32_t IdGroupeDE() const override;
    PositionTraduction PositionTrad() const override { return positionTrad; }
    EnsembleRimes const &Rimes() const override;
    ListeChaines const &RimesAvec() const override;
    TableRichesses const &Richesses() const override;
    nbk::ListeT<unsigned int> const &NosMotsSurligner() const override;
    ListePaires const &Domaines() const override;
    ListePaires const &NiveauxDeLangue() const override;
    ListePaires const &LanguesOrigines() const override;
    ListePaires const &Rectifications() const override;
    ListePaires const &TypeTraduction() const override;
    ListePaires const &ContextesPositifNegatif() const override;
    ListePaires const &PaysOrigine() const override;
    ListePaires const &LangueEncyclopedique() const override;
    ListePaires const &Monnaie() const override;
    PaireIdentEtiq const &Nombre() const override;
    PaireIdentEtiq const &Genre() const override;
    PaireIdentEtiq const &InfoMotComposay() const override;
    PaireIdentEtiq const &InfoMotContient() const override;
    PaireIdentEtiq const &InfoAnagramme() const override;
    TripletIdentEtiqNombre const &Population() const override;
    TripletIdentEtiqNombre const &Superficie() const override;
    V::TableRimesSyllabes const &RimesSyllabes() const;
    ValiditayCritere EstValideSelonFiltreDynamique() const override { return validitay; }
    void MetsValiditay(ValiditayCritere v) override { validitay = v; }
    void MetsForme(nbk::ChaineN const &f) override { forme = f; }
    void MetsRimes(EnsembleRimes const &r) override;

    // ---- The written form ----
    // The affixes, when their lengths leave something of the form; else empty.
    nbk::ChaineN Prefixe() const;
    nbk::ChaineN Suffixe() const;

    // ---- Texts and keys ----
    // A blank, then each domain's label followed by a blank.
    nbk::ChaineN DonneDomaineEtiquetteComplet() const;
    // The history column's text: the definition when the word has no origin
    // language to tell, "étymologie inconnue" when its origin is unknown, else
    // the dictionary's history summary ("aucune étymologie" when it has none).
    // Computed once and shared with the definition. The context localises and
    // gives the dictionary manager; rovavo is handed to the dictionary.
    nbk::ChaineN const &Historique(ContextePerso const &contexte, InterfaceRovavo *rovavo);
    // The description column's text when the word has no origin to show: the
    // definition of its sense, computed once (DonneDefinitionMot).
    nbk::ChaineN const &Definition(ContextePerso const &contexte, InterfaceRovavo *rovavo);
    // The same through the dictionary's articles, for the module's class to answer
    // the definition with.
    nbk::ChaineN const &Definition(SourceDefinitionsRA &source);
    // The key of the word in links and stored lists, the same as its dictionary
    // form's with graphie as the form: (dictionary, number, category) for type 1,
    // with the variant for 2, with graphie in lower case for 3; (dictionary,
    // category, graphie) for a word without number or keyed by its form.
    UniChaine DonneClePrimaire(eTypClePrimaireMotResultat type, nbk::ChaineN const &graphie) const;
    IdentificateurMotUniversel DonneIdentificateurMot(nbk::ChaineN const &graphie, bool sansExpression) const;

    // ---- Rhymes ----
    // A rhyme result that stands for several syllable counts of one target is
    // shown once per count.
    bool EstMotAExploser() const;
    // One clone per syllable count, each with that count, the rhymes of that count
    // and its rhyme richness recomputed; the word itself is left as it is.
    nbk::ListeT<std::shared_ptr<MotRechercheAvancee>> ExploseMot(ContextePerso const &contexte,
                                                                  rdico::InfoFormeDico const *forme,
                                                                  ResultatsRechercheAvanceePriveeCommun *commun);
    // Appends (syllable, sound file of the whole word) for each syllable of phonetique.
    void DonnePhonetiqueSyllabee(nbk::ChaineN const &phonetique, nbk::ChaineN const &phonetiqueFichier,
                                 nbk::ListeT<std::pair<nbk::ChaineN, nbk::ChaineN>> &sortie) const;

    // ---- Fillers (once per word, after the identity fields) ----
    virtual void RemplisMotRechercheAvancee(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                            ResultatsRechercheAvanceePriveeGenerique *resultats);
    void RemplisCategGrammaticaleMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                               ResultatsRechercheAvanceePriveeCommun *commun);
    void RemplisGenreMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                   ResultatsRechercheAvanceePriveeCommun *commun);
    void RemplisNombreMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                    ResultatsRechercheAvanceePriveeCommun *commun);
    void RemplisInfoAnagrammeMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                           ResultatsRechercheAvanceePriveeGenerique *resultats);
    void RemplisInfoMotContientMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                             ResultatsRechercheAvanceePriveeGenerique *resultats);
    void RemplisLangueOrigineMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                           ResultatsRechercheAvanceePriveeCommun *commun);
    void RemplisTraductions(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                            ResultatsRechercheAvanceePriveeCommun *commun);
    void RemplisDonneesEncyclopediques(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                       ResultatsRechercheAvanceePriveeGenerique *resultats);
    void RemplisNbSyllabes();
    void RemplisRimeMotsResultats(rdico::InfoFormeDico const *forme,
                                  ResultatsRechercheAvanceePriveeGenerique *resultats);
    void RemplisRimeAvecRichesseMotsResultats(ContextePerso const &contexte,
                                              ResultatsRechercheAvanceePriveeCommun *commun);
    // The encyclopedic records of a word, as the index gives them, kept for this
    // word's sense and the kinds asked for. Split out of the filler so that the
    // classes and tokens are checked without an index.
    void RemplisDonneesEncyclopediques(ContextePerso const &contexte,
                                       nbk::ListeT<DonneesMotsRechercheAvancee::DonneeEncyclopedique> const &donnees,
                                       DonneesMotsRechercheAvancee *index,
                                       ResultatsRechercheAvanceePriveeGenerique *resultats);

    // ---- Answered by the language module's class (neutral answers here) ----
    virtual UniChaine DonneCategPourEntreposageExterne() const;
    virtual void RemplisDomaineMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                             ResultatsRechercheAvanceePriveeCommun *commun);
    virtual void RemplisNiveauDeLangueMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                                    ResultatsRechercheAvanceePriveeCommun *commun);
    virtual void RemplisGraphieRectifieeMotsResultats(ContextePerso const &contexte,
                                                      rdico::InfoFormeDico const *forme,
                                                      ResultatsRechercheAvanceePriveeCommun *commun);
    // False: no rectified form (out untouched).
    virtual bool Rectifie(ContextePerso const &contexte, nbk::ChaineN const &texte, nbk::ChaineN &sortie) const;
    virtual unsigned char DonneFlexionPourVerbe(unsigned char const *nosFlexions, unsigned char flexion) const;
    virtual bool EstPluriel(rdico::InfoFormeDico const *forme) const;
    virtual bool EstSingulier(rdico::InfoFormeDico const *forme) const;
    virtual bool EstInvariable(rdico::InfoFormeDico const *forme) const;
    virtual bool EstMasculin(rdico::InfoFormeDico const *forme) const;
    virtual bool EstFeminin(rdico::InfoFormeDico const *forme) const;
    virtual bool EstEpicene(rdico::InfoFormeDico const *forme) const;
    // The phonetic values by which the form matched the rhyme criteria; none here.
    virtual ValeursParCritere DonneValeursRime(rdico::InfoFormeDico const *forme,
                                               ResultatsRechercheAvanceePriveeGenerique *resultats);
    virtual void CompleteCategGrammaticale(rdico::InfoFormeDico const *forme);
    // The category number of the criterion "CategorieGrammaticale"; 0 (other) here.
    virtual int DonneCategGrammaticale(rdico::InfoFormeDico const *forme) const;
    virtual bool PossedeEtymologie(rdico::InfoFormeDico const *forme) const;
    // The language's phonetic services, which the word results sit below: the
    // rhyme form of a phonetic text (blanks and hyphens dropped, "_" shown as
    // "."; the text unchanged here), its possible syllable counts in order and its
    // syllables (none here), its sound file name (empty here), a converter (none
    // here) and the normalisation in which rhymes are compared (none here).
    virtual nbk::ChaineN ConvertisPhonetiqueRime(nbk::ChaineN const &phonetique) const;
    virtual nbk::ListeT<unsigned int> NbSyllabesPhonetique(nbk::ChaineN const &phonetique) const;
    virtual nbk::ListeT<nbk::ChaineN> SyllabesPhonetique(nbk::ChaineN const &phonetique) const;
    virtual nbk::ChaineN FichierSonPhonetique(nbk::ChaineN const &phonetique) const;
    virtual std::unique_ptr<dicophono::ConvertisseurPhonetique>
    CreeConvertisseurPhonetique(ContextePerso const &contexte) const;
    virtual void NormalisePhonetique(nbk::ChaineN &phonetique) const;
    // The summary of a kind (9: history) of the word's entry; by default the
    // summary of the dictionary named by the word's identifier.
    virtual nbk::ChaineN DonneResumeMot(ContextePerso const &contexte, InterfaceRovavo *rovavo, int type) const;
    // The definition of the word's sense for the description column: by default
    // read from the articles of rovavo for the word's language; empty without a
    // lexical interface for it. A module overrides it only for data of its own.
    virtual nbk::ChaineN DonneDefinitionMot(ContextePerso const &contexte, InterfaceRovavo *rovavo);

    // Copies the common part of this word into destination (a word of the
    // concrete class): everything but destination's variant text, its
    // keyed-by-form and main-variant flags and its translation position.
    void CloneImpl(MotRechercheAvanceeImpl *destination) const;

    // ---- Identity (set by the result set and the module) ----
    nbk::TableTriee<eTypeIdentValDynamique, ValeurDynamiqueRechAvancee> valeurs;
    PaireCateg categGrammaticale{0, {}};
    PaireCateg categ{0, {}};
    nbk::ChaineN categSansGenreEtNombre;
    nbk::ChaineN forme;
    nbk::ChaineN variante;
    nbk::ChaineN description;
    ValiditayCritere validitay;
    unsigned int noMot = 0;
    unsigned int noMotHote = 0;
    uint32_t pertinence = 0;
    uint32_t distanceAnagramme = 0;
    uint16_t nombreDeLettres = 0;
    uint16_t indexExpression = 0;
    uint16_t longueurPrefixe = 0;
    uint16_t longueurSuffixe = 0;
    nbk::ChaineN identDico;
    eLangue langue{};
    uint8_t noSens = 0;
    uint8_t freq = 0;
    uint8_t nbSyllabes = 0;
    bool aSupprimer = false;
    bool gentile = false;
    bool dicoPerso = false;
    bool descriptionCalculee = false;
    bool historiqueEnCache = false;
    bool estFormeFlechie = false;
    bool contientNonAlpha = false;
    bool estVerbe = false;
    bool estNP = false;
    bool aHistorique = false;
    bool clePrimaireParForme = false;
    bool estVariantePrincipale = false;
    PositionTraduction positionTrad{0, 0};

private:
    // The category value of number n with its label localised for the context.
    void RemplisCategGrammaticale(ContextePerso const &contexte, int n);

    mutable nbk::ChaineN formeSansAffixe_;
};
