#pragma once

// An advanced-search query: a tree of criteria held through shared pointers. A
// simple criterion names a criterion of the catalogue ("Mot", "Definition",
// "Rime"...) and holds its parameters ("Operateur", "ResultatAttendu",
// "OptionsRecherche"); a group joins its children with a logical operator. Every
// question callers ask of a tree is here (activity, language, kind of search,
// numbering, equality and similarity, minimal query), with the saved forms (token
// list, text, text with options, property tree) and the operations that reshape a
// query (combination, conversions). The ready-made builders are in
// ConstructeursRequetes.h, the two bit tests of the execution at the end.
//
// No locking: a tree is used by one thread at a time (the controller runs a Clone).
// Children may be shared: AjouteCritere, InsereCritere, the group's operator= and
// CombineAvecRequete store the pointers they are given; Clone and the copy
// constructors copy deeply. The readers never throw for missing or unknown input:
// they answer null criteria, null values and defaults.

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/property_tree/ptree_fwd.hpp>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/OperateurCritereMot.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

class ContextePerso;
class CritereSimpleRechercheAvancee;
enum class eLangue : int32_t;

// The keys under which a simple criterion keeps its parameters.
inline UniChaine const kParametreOperateur(u"Operateur", -1, TagStatique{});
inline UniChaine const kParametreOptionsRecherche(u"OptionsRecherche", -1, TagStatique{});
inline UniChaine const kParametreResultatAttendu(u"ResultatAttendu", -1, TagStatique{});
// The keys of the word-link values the long form of a rhyme criterion writes.
inline UniChaine const kLienNoMotPourFragment(u"noMotPourFragment", -1, TagStatique{});
inline UniChaine const kLienLanguePourFragment(u"languePourFragment", -1, TagStatique{});
inline UniChaine const kLienIdentPourFragment(u"identPourFragment", -1, TagStatique{});

// The most simple criteria a query may hold: criteria are numbered in 8 bits, and
// two criteria of one query must never share a number.
inline constexpr unsigned int kNbMaxCriteresSimplesRequete = 255;
// The deepest nesting of groups the readers follow; deeper criteria read as null.
inline constexpr unsigned int kProfondeurMaxRequete = 64;

class LIBPARLANCE_EXPORT CritereRechercheAvancee {
public:
    // The operators of a word criterion, with their identifiers in "Operateur".
    using eOperateurCritereMot = rechercheavancee::eOperateurCritereMot;
    using enum rechercheavancee::eOperateurCritereMot;
    // The kind of a query for the result page: 0 neither, 1 a search on the written
    // form (a form operator or wildcards), 2 an anagram search.
    enum TypeRecherche : int32_t { kAucuneRecherche = 0, kRechercheForme = 1, kRechercheAnagramme = 2 };
    using Jetons = std::vector<UniChaine>;
    using TableOptionsRequete = nbk::TableTriee<UniChaine, uint64_t>;
    using TableOptionsAffichage = nbk::TableTriee<UniChaine, UniChaine>;
    using ListeCriteresConst = nbk::ListeC<CritereRechercheAvancee const *>;

    // Empty identifier, active.
    CritereRechercheAvancee() = default;
    explicit CritereRechercheAvancee(UniChaine const &ident) : ident(ident) {}
    CritereRechercheAvancee(CritereRechercheAvancee const &) = default;
    CritereRechercheAvancee &operator=(CritereRechercheAvancee const &) = default;
    virtual ~CritereRechercheAvancee();

    UniChaine const &Ident() const { return ident; }
    void MetsIdent(UniChaine const &nouveau) { ident = nouveau; }

    // The identifier of a word operator; any value outside 1 to 11 gives
    // "Correspond". The operator of an identifier, compared exactly; 0 for
    // "Correspond" and for any other text.
    static UniChaine const &IdentificateurAvecOperateur(eOperateurCritereMot operateur);
    static eOperateurCritereMot OperateurAvecIdentificateur(UniChaine const &ident);

    virtual bool EstUnGroupe() const = 0;
    virtual bool PossedeAuMoinsUnCritereActif() const = 0;
    // The active simple criteria of that identifier, depth first, appended to the
    // list; whether the list is not empty afterwards (a group) or this one was added.
    virtual bool ContientCriteres(UniChaine const &identCritere, ListeCriteresConst &trouves) const = 0;
    // Whether an active simple criterion has the identifier; the first one found
    // goes to *premier when premier is not null.
    virtual bool ContientCritere(UniChaine const &identCritere, CritereRechercheAvancee const **premier) const;
    virtual TypeRecherche DonneTypeRecherche() const = 0;
    // 1 for a simple criterion; for a group, the distinct identifiers of its
    // direct children.
    virtual unsigned int DonneNbCriteresDifferents() const = 0;
    // The identifier of the simple criterion of that number, or the null string.
    virtual UniChaine const &IdentCriterePourID(unsigned char no) const = 0;
    // Numbers the simple criteria 0, 1, 2... depth first, active or not.
    virtual void AjusteIDCritere();
    // The identifier of every simple criterion, depth first, duplicates kept.
    virtual void RempliListeCompleteCritere(nbk::ListeT<UniChaine> &liste) const = 0;
    virtual bool EstActif() const = 0;
    virtual bool EstActifPourLangue(ContextePerso const &contexte, eLangue langue) const = 0;
    virtual bool EstActifPourBitLangue(ContextePerso const &contexte, unsigned int masque) const = 0;
    // The raw flag of the search window's check box.
    virtual bool EstCochay() const = 0;
    virtual void MetsEstActif(bool estActif);
    virtual bool DoitChangerLangue(ContextePerso const &contexte) const = 0;
    // The queries the ready-made builders make (definitions, rhymes, translations,
    // compound words, anagrams), alone in their group.
    virtual bool EstRechercheRapide() const = 0;
    // A single active search on the written form.
    virtual bool EstRechercheSimple() const = 0;
    // Merges that query into this one (see the subclasses).
    virtual void CombineAvecRequete(std::shared_ptr<CritereRechercheAvancee> requete) = 0;
    // Makes the query a search on the written form with that text and operator.
    virtual void ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine const &texte, eOperateurCritereMot operateur,
                                                            eLangue langue) = 0;
    // Adds, once each, the word numbers that active "Definition" criteria with the
    // operator "Contient" search.
    virtual void DonneNosMotCritereDefinitionContient(nbk::ListeT<unsigned int> &nos) = 0;
    virtual CritereSimpleRechercheAvancee *PremierCritereSimple() = 0;
    virtual CritereSimpleRechercheAvancee const *PremierCritereSimple() const = 0;
    virtual std::shared_ptr<CritereRechercheAvancee> Clone() const = 0;
    // The query without anything inactive: null for an inactive simple criterion,
    // an empty group (operator 1) for an inactive group. Null as well for a tree of
    // more than kNbMaxCriteresSimplesRequete simple criteria, whose numbers would
    // collide.
    virtual std::shared_ptr<CritereRechercheAvancee> DonneRequeteMinimale() const = 0;

    // ---- Saved forms ----
    virtual void Serialise(boost::property_tree::ptree &arbre, UniChaine const &nomType) const;
    virtual void Serialise(boost::property_tree::ptree &arbre) const = 0;
    virtual void Serialise(Jetons &jetons, UniChaine const &nomType) const;
    virtual UniChaine SerialiseDansChaine() const;
    virtual UniChaine SerialiseDansChaineAvecOptions(TableOptionsRequete const &optionsRequete,
                                                     TableOptionsAffichage const &optionsAffichage) const;
    // The readers answer null when nothing could be read, and for a tree of more
    // than kNbMaxCriteresSimplesRequete simple criteria. Groups nested deeper than
    // kProfondeurMaxRequete read as null.
    static std::shared_ptr<CritereRechercheAvancee> Deserialise(Jetons::const_iterator &courant,
                                                                Jetons::const_iterator const &fin);
    static std::shared_ptr<CritereRechercheAvancee> Deserialise(boost::property_tree::ptree const &arbre);
    static std::shared_ptr<CritereRechercheAvancee> DeserialiseDeChaine(UniChaine const &texte);
    // Empties both tables, then fills them from the text as well as they can be read.
    static std::shared_ptr<CritereRechercheAvancee>
    DeserialiseDeChaineAvecOptions(UniChaine const &texte, TableOptionsRequete &optionsRequete,
                                   TableOptionsAffichage &optionsAffichage);

    // Same identifier, same derived activity, same kind, then the subclass's test.
    bool operator==(CritereRechercheAvancee const &autre) const;
    // The same as equality, the searched values ("ResultatAttendu") left out.
    bool EstSimilaire(CritereRechercheAvancee const &autre) const;

    friend class CritereGroupeRechercheAvancee;

protected:
    virtual void _AjusteIDCritere(unsigned char *compteur) = 0;
    virtual void DeserialiseInterne(boost::property_tree::ptree const &arbre) = 0;
    virtual void DeserialiseInterne(Jetons::const_iterator &courant, Jetons::const_iterator const &fin) = 0;
    virtual void Serialise(Jetons &jetons) const = 0;
    // The simple criteria of the tree.
    virtual unsigned int CompteCriteresSimples() const = 0;

    UniChaine ident;
    bool actif = true;
};

// A criterion of the catalogue with its parameters.
class LIBPARLANCE_EXPORT CritereSimpleRechercheAvancee : public CritereRechercheAvancee {
public:
    // Parameter name to value: 113 slots, load 0.8; iterated in slot order.
    using TableParametres = nbk::TableHache<UniChaine, ValeurRechercheAvancee>;

    CritereSimpleRechercheAvancee() = default;
    // Takes the table over; number 0.
    CritereSimpleRechercheAvancee(UniChaine const &ident, TableParametres parametres);
    // An empty table.
    explicit CritereSimpleRechercheAvancee(UniChaine const &ident) : CritereRechercheAvancee(ident) {}
    CritereSimpleRechercheAvancee(CritereSimpleRechercheAvancee const &autre) = default;
    CritereSimpleRechercheAvancee &operator=(CritereSimpleRechercheAvancee const &autre) = default;
    ~CritereSimpleRechercheAvancee() override;

    bool EstUnGroupe() const override { return false; }
    bool PossedeAuMoinsUnCritereActif() const override { return EstActif(); }
    bool ContientCriteres(UniChaine const &identCritere, ListeCriteresConst &trouves) const override;
    TypeRecherche DonneTypeRecherche() const override;
    unsigned int DonneNbCriteresDifferents() const override { return 1; }
    UniChaine const &IdentCriterePourID(unsigned char no) const override;
    void RempliListeCompleteCritere(nbk::ListeT<UniChaine> &liste) const override { liste.Ajoute(ident); }
    // Checked, and the searched value is not empty.
    bool EstActif() const override;
    bool EstActifPourLangue(ContextePerso const &contexte, eLangue langue) const override;
    bool EstActifPourBitLangue(ContextePerso const &contexte, unsigned int masque) const override;
    bool EstCochay() const override { return actif; }
    // Whether the catalogue asks a word of the other language (input option 8).
    bool DoitChangerLangue(ContextePerso const &contexte) const override;
    bool EstRechercheRapide() const override;
    bool EstRechercheSimple() const override;
    // With a simple criterion of the same identifier: takes its derived activity
    // and a copy of its parameters; anything else changes nothing.
    void CombineAvecRequete(std::shared_ptr<CritereRechercheAvancee> requete) override;
    void ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine const &texte, eOperateurCritereMot operateur,
                                                    eLangue langue) override;
    void DonneNosMotCritereDefinitionContient(nbk::ListeT<unsigned int> &nos) override;
    CritereSimpleRechercheAvancee *PremierCritereSimple() override { return this; }
    CritereSimpleRechercheAvancee const *PremierCritereSimple() const override { return this; }
    std::shared_ptr<CritereRechercheAvancee> Clone() const override;
    std::shared_ptr<CritereRechercheAvancee> DonneRequeteMinimale() const override;
    using CritereRechercheAvancee::Serialise;
    void Serialise(boost::property_tree::ptree &arbre) const override;

    bool operator==(CritereSimpleRechercheAvancee const &autre) const;
    bool EstSimilaire(CritereSimpleRechercheAvancee const &autre) const;
    // For a frequency criterion, the label of that frequency class; empty otherwise.
    ChaineLocalisable EtiquettePourValeur(unsigned int valeur, bool abrege) const;

    TableParametres const &Parametres() const { return parametres; }
    void MetsParametres(TableParametres const &nouveaux) { parametres = nouveaux; }
    // The value of the parameter, or a null value; changes nothing.
    ValeurRechercheAvancee const &Parametre(UniChaine const &cle) const;
    void MetsParametre(UniChaine const &cle, ValeurRechercheAvancee valeur);
    unsigned char IDCritere() const { return noCritere; }

protected:
    void _AjusteIDCritere(unsigned char *compteur) override;
    void DeserialiseInterne(boost::property_tree::ptree const &arbre) override;
    void DeserialiseInterne(Jetons::const_iterator &courant, Jetons::const_iterator const &fin) override;
    void Serialise(Jetons &jetons) const override;
    unsigned int CompteCriteresSimples() const override { return 1; }
    // A "Domaine" criterion saved with the value "Petrole", which the catalogue no
    // longer offers, reads back as "Technique".
    void AjusteIdentificateursApresSerialisation();

private:
    bool ComparePourEgalite(CritereSimpleRechercheAvancee const &autre, bool sansResultatAttendu) const;

    TableParametres parametres;
    unsigned char noCritere = 0;
};

// Children joined by a logical operator.
class LIBPARLANCE_EXPORT CritereGroupeRechercheAvancee : public CritereRechercheAvancee {
public:
    // 0 "Aucun": the first active child alone; 1 "Conjonction": all; 2
    // "Disjonction": any.
    enum class eTypeOperateurLogique : int32_t { kAucun = 0, kEt = 1, kOu = 2 };
    using ListeCriteres = nbk::ListeT<std::shared_ptr<CritereRechercheAvancee>>;

    // Operator 1, no children.
    CritereGroupeRechercheAvancee() : enfants(16) {}
    explicit CritereGroupeRechercheAvancee(eTypeOperateurLogique operateur) : operateur(operateur), enfants(16) {}
    // A deep copy: the children are cloned.
    CritereGroupeRechercheAvancee(CritereGroupeRechercheAvancee const &autre);
    // Shares the other's children.
    CritereGroupeRechercheAvancee &operator=(CritereGroupeRechercheAvancee const &autre);
    ~CritereGroupeRechercheAvancee() override;

    void AjouteCritere(std::shared_ptr<CritereRechercheAvancee> const &critere);
    // Before the child at that index (at most Taille).
    void InsereCritere(std::shared_ptr<CritereRechercheAvancee> const &critere, unsigned int index);
    // Throw nbk::exceptions::IndexHorsBorne for an index at or beyond Taille.
    void SupprimeCritereAIndex(unsigned int index);
    std::shared_ptr<CritereRechercheAvancee> PreteCritereAIndex(unsigned int index) const;
    ListeCriteres &DonneCriteres() { return enfants; }
    ListeCriteres const &DonneCriteres() const { return enfants; }
    uint64_t Taille() const { return enfants.Taille(); }
    eTypeOperateurLogique TypeOperateurLogique() const { return operateur; }
    void MetsTypeOperateurLogique(eTypeOperateurLogique nouveau) { operateur = nouveau; }
    // The n-th direct child (from 0) of that identifier, counting only active ones
    // when actifsSeulement; null when it is a group or when there are fewer.
    std::shared_ptr<CritereSimpleRechercheAvancee> DonneNiemeCritere(UniChaine const &identCritere,
                                                                     unsigned int position,
                                                                     bool actifsSeulement) const;
    std::shared_ptr<CritereSimpleRechercheAvancee> DonnePremierCritereMotActif() const;

    bool EstUnGroupe() const override { return true; }
    bool PossedeAuMoinsUnCritereActif() const override;
    bool ContientCriteres(UniChaine const &identCritere, ListeCriteresConst &trouves) const override;
    TypeRecherche DonneTypeRecherche() const override;
    unsigned int DonneNbCriteresDifferents() const override;
    UniChaine const &IdentCriterePourID(unsigned char no) const override;
    void RempliListeCompleteCritere(nbk::ListeT<UniChaine> &liste) const override;
    // Checked and at least one child is active.
    bool EstActif() const override;
    bool EstActifPourLangue(ContextePerso const &contexte, eLangue langue) const override;
    bool EstActifPourBitLangue(ContextePerso const &contexte, unsigned int masque) const override;
    bool EstCochay() const override { return actif; }
    // A group cannot be switched off: its activity follows from its children.
    void MetsEstActif(bool estActif) override;
    bool DoitChangerLangue(ContextePerso const &contexte) const override;
    bool EstRechercheRapide() const override;
    bool EstRechercheSimple() const override;
    // With a group Q: this group's simple children are switched off and it takes
    // Q's operator; the k-th simple child of Q named I updates the k-th child of
    // this group named I when that is a simple criterion, and is appended (shared)
    // otherwise. Anything else than a group changes nothing.
    void CombineAvecRequete(std::shared_ptr<CritereRechercheAvancee> requete) override;
    void ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine const &texte, eOperateurCritereMot operateur,
                                                    eLangue langue) override;
    void DonneNosMotCritereDefinitionContient(nbk::ListeT<unsigned int> &nos) override;
    CritereSimpleRechercheAvancee *PremierCritereSimple() override;
    CritereSimpleRechercheAvancee const *PremierCritereSimple() const override;
    std::shared_ptr<CritereRechercheAvancee> Clone() const override;
    std::shared_ptr<CritereRechercheAvancee> DonneRequeteMinimale() const override;
    using CritereRechercheAvancee::Serialise;
    void Serialise(boost::property_tree::ptree &arbre) const override;

    bool operator==(CritereGroupeRechercheAvancee const &autre) const;
    bool EstSimilaire(CritereGroupeRechercheAvancee const &autre) const;
    // Makes the group search on that criterion alone: the first direct child of
    // that identifier, when simple, is switched on and every other child off; when
    // there is none, a new criterion of the catalogue is appended.
    void ConvertisEnRequeteAvecCritere(ContextePerso const &contexte, UniChaine const &identCritere);

protected:
    void _AjusteIDCritere(unsigned char *compteur) override;
    void DeserialiseInterne(boost::property_tree::ptree const &arbre) override;
    void DeserialiseInterne(Jetons::const_iterator &courant, Jetons::const_iterator const &fin) override;
    void Serialise(Jetons &jetons) const override;
    unsigned int CompteCriteresSimples() const override;
    // "Aucun", "Conjonction", "Disjonction", empty for any other value.
    UniChaine DonneChaineOperateurLogique() const;

private:
    bool ComparePourEgalite(CritereGroupeRechercheAvancee const &autre, bool similaire) const;
    std::shared_ptr<CritereRechercheAvancee> MinimaleSansControle() const;

    eTypeOperateurLogique operateur = eTypeOperateurLogique::kEt;
    ListeCriteres enfants;
};

// Bit test of a packed value v: (v AND masque) == valeur, inverted when inverse.
struct LIBPARLANCE_EXPORT FonctionSuccesBooleensEgal {
    uint8_t masque = 0;
    uint8_t valeur = 0;
    bool inverse = false;

    bool operator()(uint64_t v) const { return ((v & masque) == valeur) != inverse; }
};

// Bit test of a packed value v: v has a bit in common with both masks, inverted
// when inverse.
struct LIBPARLANCE_EXPORT FonctionSuccesBooleensChoix {
    uint8_t masque1 = 0;
    uint8_t masque2 = 0;
    bool inverse = false;

    bool operator()(uint64_t v) const { return ((v & masque1) != 0 && (v & masque2) != 0) != inverse; }
};
