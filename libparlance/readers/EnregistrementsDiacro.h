#pragma once

// The records of the etymology dictionary: what its reader reads from the file
// (words, parents, languages, senses, etymons and their groups) and what it hands
// to the etymology article (one InfoEtymologieUtilisateur per etymology). The
// reader fills the numbers; completion fills the strings. Every record is a
// value: copies duplicate every list, in order.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

namespace diacro {

// The language of a reader: 0 French, 1 English. Wherever an engine language is
// needed, 1 is English and every other value French.
enum eLangueDiacro : int {
    eLangueDiacroFrancais = 0,
    eLangueDiacroAnglais = 1,
};

// A word of an etymology: a dictionary word (noMot), or a form of a string list.
struct LIBPARLANCE_EXPORT MotSimple {
    // Bits of drapeaux.
    static constexpr uint16_t kSuffixe = 0x0002;
    static constexpr uint16_t kPrefixe = 0x0004;
    static constexpr uint16_t kAffixes = 0x0006;
    static constexpr uint16_t kVoirArticle = 0x0008;
    static constexpr uint16_t kFormeListe0 = 0x0010;
    static constexpr uint16_t kInfluence = 0x0040;
    static constexpr uint16_t kIntervalles = 0x0080;
    static constexpr uint16_t kFlexion = 0x0100;
    static constexpr uint16_t kDecomposition = 0x0200;
    static constexpr uint16_t kAbreviation = 0x0400;
    static constexpr uint16_t kMontreValeurFlexion = 0x0800;
    static constexpr uint16_t kRang = 0x1000;
    static constexpr uint16_t kJoker = 0x4000;
    static constexpr uint16_t kMarquePosition = 0x8000;
    // Bits of drapeaux2.
    static constexpr uint16_t kSansLien = 0x0001;
    static constexpr uint16_t kIntervallesSurFlexion = 0x0008;
    static constexpr uint16_t kFormeAmbigue = 0x0010;
    static constexpr uint16_t kFormeAffichage = 0x0020;
    static constexpr uint16_t kFormeListe2 = 0x0040;
    static constexpr uint16_t kLocution = 0x0080;
    // The bits that word equality compares.
    static constexpr uint16_t kMasqueEgalite = 0x4FF6;

    MotSimple() = default;
    MotSimple(MotSimple const &) = default;
    MotSimple(MotSimple &&) = default;
    MotSimple &operator=(MotSimple const &) = default;
    MotSimple &operator=(MotSimple &&) = default;
    virtual ~MotSimple();

    nbk::ChaineN forme;
    nbk::ChaineN categorie;
    nbk::ChaineN introCategorie;
    // Character intervals of the form: low byte start, high byte end.
    nbk::ListeT<uint16_t> intervalles;
    uint8_t rang = 255;
    nbk::ChaineN formeAvantFusion;
    int32_t noExplication = -1;
    nbk::ChaineN explication;
    int32_t noTypeFlexion = -1;
    int32_t noValeurFlexion = -1;
    nbk::ChaineN introTypeFlexion;
    nbk::ChaineN typeFlexion;
    nbk::ChaineN valeurFlexion;
    nbk::ChaineN formeAffichage;
    uint32_t noMot = 0;
    uint16_t drapeaux = 0;
    uint16_t drapeaux2 = 0;
    UniChaine fragment;
    UniChaine idMot;
    UniChaine idMotFlexion;

    bool EstJoker() const { return drapeaux & kJoker; }
    bool EstAffixe() const { return drapeaux & kAffixes; }
    // The same word: equal noMot, drapeaux equal under kMasqueEgalite, and equal
    // rang unless exactly one of the two carries kRang.
    bool EstMemeMot(MotSimple const &autre) const;

    // Every field, for tests and copies checks.
    bool operator==(MotSimple const &autre) const;
};

// A simple language (list 4): its name and its guide article.
struct LIBPARLANCE_EXPORT LangueSimple {
    uint32_t noLangueSimple = 0;
    nbk::ChaineN nom;
    uint16_t noArticle = 0;

    bool operator==(LangueSimple const &) const = default;
};

// A language of the language block, with the phrases that introduce it in the
// etymology and history articles.
struct LIBPARLANCE_EXPORT Langue {
    static constexpr uint16_t kCategorieOrigine = 0x0001;
    static constexpr uint16_t kFeminin = 0x0002;
    static constexpr uint16_t kAbreviation = 0x0004;
    static constexpr uint16_t kAffixe = 0x0008;
    static constexpr uint16_t kJamaisEmpruntFr = 0x0010;
    static constexpr uint16_t kHConsonne = 0x0020;
    static constexpr uint16_t kAL = 0x0040;
    static constexpr uint16_t kJamaisEmprunt = 0x0080;
    static constexpr uint16_t kJamaisEmpruntEn = 0x0100;

    nbk::ChaineN nomLong;
    nbk::ChaineN nomAbrege;
    LangueSimple langueSimple;
    uint32_t noArticle = uint32_t(-1);
    int32_t noLangue = -1;
    uint16_t drapeaux = 0;

    // English with 0x0100, or French with 0x0010.
    bool EstMarqueePour(eLangueDiacro langue) const;
    // Never a borrowing: 0x0004, 0x0001 or 0x0080; in English also 0x0100, in
    // French (0) also 0x0010.
    bool EstJamaisEmprunt(eLangueDiacro langue) const;
    // The plain introduction (preposition and article) of a name.
    nbk::ChaineN DonneIntroduction(nbk::ChaineN const &nom, eLangueDiacro langue, bool b, bool c, bool d) const;
    // The borrowing introduction of a name.
    nbk::ChaineN DonneIntroductionEmprunt(nbk::ChaineN const &nom, eLangueDiacro langue, bool b) const;
    nbk::ChaineN DonneIntroCourteLong(eLangueDiacro langue, bool d) const;
    nbk::ChaineN DonneIntroLongueLong(eLangueDiacro langue) const;
    nbk::ChaineN DonneIntroAbregee(eLangueDiacro langue) const;
    nbk::ChaineN DonneIntroCourteSimple(eLangueDiacro langue) const;
    nbk::ChaineN DonneIntroLongueSimple(eLangueDiacro langue) const;

    bool operator==(Langue const &) const = default;
};

// A sense of an etymon: the sense (list 3) and three texts of list 1.
struct LIBPARLANCE_EXPORT Sens {
    int32_t noSens = -1;
    int32_t noTraductionFlexion = -1;
    int32_t noSignificationSens = -1;
    int32_t noTraduction = -1;
    nbk::ChaineN sens;
    nbk::ChaineN traductionFlexion;
    nbk::ChaineN significationSens;
    nbk::ChaineN traduction;

    bool MemesIndex(Sens const &autre) const
    {
        return noSens == autre.noSens && noTraductionFlexion == autre.noTraductionFlexion &&
               noSignificationSens == autre.noSignificationSens && noTraduction == autre.noTraduction;
    }
    bool operator==(Sens const &) const = default;
};

// A parent of an etymology: its words with their certainty, and the parallel
// lists of languages and senses (a list of one entry applies to every word).
struct LIBPARLANCE_EXPORT Parrain {
    enum eTypeCertitude : uint8_t { eCertain = 0, eIncertain = 1 };
    static constexpr uint8_t kLie = 0x01;
    static constexpr uint8_t kMasqueFlexionsLiees = 0x02;
    static constexpr uint8_t kSansLiesNiIntermediaires = 0x04;
    static constexpr uint8_t kIntermediaire = 0x08;

    struct LIBPARLANCE_EXPORT MotParrain : MotSimple {
        uint8_t certitude = eCertain;
        bool operator==(MotParrain const &autre) const
        {
            return certitude == autre.certitude && MotSimple::operator==(autre);
        }
    };
    struct LangueMarquee : Langue {
        uint8_t marque = 0;
        bool operator==(LangueMarquee const &) const = default;
    };
    struct SensMarque : Sens {
        uint8_t marque = 0;
        bool operator==(SensMarque const &) const = default;
    };

    int32_t typeCoordination = 0; // 1 alternatives, 2 joint
    uint8_t drapeaux = 0;
    nbk::ListeC<MotParrain> mots;
    nbk::ListeC<LangueMarquee> langues;
    nbk::ListeC<SensMarque> sens;

    // Every word carries 0x0040 (true without words).
    bool EstInfluence() const;
    // Every word carries 0x0002 or 0x0004 (true without words).
    bool EstAffixe() const;
    // Every word has a non-zero certainty (true without words).
    bool EstIncertain() const;
    // Same words with the same certainty, languages with the same number and
    // mark, senses with the same four indexes and mark.
    bool EstEgal(Parrain const &autre) const;
    static bool ListesEgales(nbk::ListeC<Parrain> const &a, nbk::ListeC<Parrain> const &b);
    static bool LanguesEgales(Parrain const &a, Parrain const &b);
    static bool SensEgaux(Parrain const &a, Parrain const &b);

    bool operator==(Parrain const &) const = default;
};

// An etymon word with its parents, components and descendants. Always held by
// std::shared_ptr; a descendant knows the word it descends from.
struct LIBPARLANCE_EXPORT EtymologieMot : MotSimple {
    std::weak_ptr<EtymologieMot> parent;
    nbk::ListeC<std::shared_ptr<EtymologieMot>> descendants;
    nbk::ListeC<MotSimple> composants;
    nbk::ListeC<Parrain> parrains;
};

struct LIBPARLANCE_EXPORT SousGroupeEtymologique {
    nbk::ListeC<Parrain> parrains;
    nbk::ListeC<std::shared_ptr<EtymologieMot>> mots;
};

struct LIBPARLANCE_EXPORT GroupeEtymologique {
    nbk::ListeC<SousGroupeEtymologique> sousGroupes;
};

// One etymology of a word record: group, parents of the group, related parents
// and etymon (0 means none).
struct LIBPARLANCE_EXPORT InfoGroupeParrain {
    uint64_t noGroupe = 0;
    uint64_t noParrainsGroupe = 0;
    uint64_t noParrainsLies = 0;
    uint64_t noMotEtymon = 0;

    bool operator==(InfoGroupeParrain const &) const = default;
};

// One etymology as shown to the user.
struct LIBPARLANCE_EXPORT InfoEtymologieUtilisateur {
    nbk::ListeC<MotSimple> mots; // the etymon's components
    nbk::ListeC<Parrain> parrains;
    nbk::ListeC<Parrain> parrainsLies;
    nbk::ListeC<Parrain> parrainsIntermediaires;
    bool analysable = false;
    int32_t rang = 0;
    uint16_t drapeaux = 0;
    uint16_t drapeaux2 = 0;

    bool EstContraction() const;
    bool EstComposition() const;
    bool AParrainAffixesMultiples() const;
    // Position of the first component carrying 0x8000, or -1.
    int DonneRangMarque() const;
    bool EstVide() const;
    bool EstIncertaine() const;
    bool EstOrigineInconnue() const;
    // Same number of components, pairwise the same word.
    bool MemesMots(InfoEtymologieUtilisateur const &autre) const;

    bool operator==(InfoEtymologieUtilisateur const &) const = default;
};

// The etymologies of a word, with the language of the reader that gave them.
struct LIBPARLANCE_EXPORT ListeInfoEtymologieUtilisateur {
    eLangueDiacro langue = eLangueDiacroFrancais;
    nbk::ListeC<InfoEtymologieUtilisateur> liste;

    uint64_t Taille() const { return liste.Taille(); }
    bool EstVide() const { return liste.EstVide(); }
    void Vide() { liste.Vide(); }
    void Ajoute(InfoEtymologieUtilisateur const &info) { liste.Ajoute(info); }
    void Ajoute(InfoEtymologieUtilisateur &&info) { liste.Ajoute(std::move(info)); }
    InfoEtymologieUtilisateur const &operator[](uint64_t i) const { return liste[i]; }
    InfoEtymologieUtilisateur &operator[](uint64_t i) { return liste[i]; }

    bool operator==(ListeInfoEtymologieUtilisateur const &) const = default;
};

// An etymological remark: marked or not, and its text lines.
struct LIBPARLANCE_EXPORT Remarque {
    bool marquee = false;
    nbk::ListeC<nbk::ChaineN> textes;

    bool operator==(Remarque const &) const = default;
};

// A language of origin of a word: a key carried without use, the simple
// language and the birth type (1 inherited, 2 borrowed, 4 created).
struct LIBPARLANCE_EXPORT InfoLangueIndex {
    uint16_t cle = 0;
    uint16_t noLangueSimple = 0;
    uint8_t typeNaissance = 0;

    InfoLangueIndex() = default;
    InfoLangueIndex(uint16_t cle_, uint16_t noLangueSimple_, uint8_t typeNaissance_)
        : cle(cle_), noLangueSimple(noLangueSimple_), typeNaissance(typeNaissance_)
    {
    }
    bool operator==(InfoLangueIndex const &) const = default;
    bool operator<(InfoLangueIndex const &autre) const;
    // u16 key, u16 simple language, u8 birth type.
    void Lis(nbk::FluxEntree &flux);
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    std::size_t hash() const { return std::size_t(cle) + 13u * noLangueSimple + 169u * typeNaissance; }
};

// A text with each interval (low byte start, high byte end, each read as a signed
// byte) between parentheses; pieces outside the text are empty or cut at its end.
LIBPARLANCE_EXPORT nbk::ChaineN DonneFormeAvecParentheses(nbk::ChaineN const &texte,
                                                          nbk::ListeT<uint16_t> const &intervalles);

} // namespace diacro
