#pragma once

// Fakes for the language identifier's tests: a context whose active languages
// and search manager the test sets, dictionary forms, a sentence and a segment
// whose facts the test fills, and tiny n-gram models written byte by byte.

#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/IdentificateurLangueSegment.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/text/IdentificateurLangue.h"
#include "libparlance/text/LecteurModeleLangues.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"

namespace identessais {

using nbk::ChaineN;

// Holds no behaviour of its own: both searches return nothing, so without a default action they
// leave the result list untouched. ContexteIdentification installs those actions.
class GestionnaireFactice : public rdico::GestionnaireRechercheDico {
public:
    MOCK_METHOD(void, Cherche, (nbk::ChaineN const &, TableOptions const &, ListeFormes &, eLangue), (const, override));
    MOCK_METHOD(void, ChercheMotDansDicosPersos, (nbk::ChaineN const &, TableOptions const &, ListeFormes &, eLangue),
                (const, override));
};

// A dictionary form with its span in the searched text.
class FormeFactice : public fixture::FormeDicoNeutre {
public:
    // The span is half-open: a four-letter word found at 3 has d = 3 and f = 7. Both ends are set
    // in the body because they belong to the base class and cannot appear in this initialiser
    // list.
    FormeFactice(ChaineN t, unsigned short d, unsigned short f, int32_t freq = 0) : FormeDicoNeutre(std::move(t)), frequence(freq)
    {
        debut = d;
        fin = f;
    }
    int32_t frequence;
    // The flags start false and are read at each call, so a test can change them after the form is
    // built.
    bool prefixe = false;
    bool suffixe = false;
    bool numerique = false;
    bool etrangere = false;

    int Freq() const override { return frequence; }
    bool EstPrefixe() const override { return prefixe; }
    bool EstSuffixe() const override { return suffixe; }
    bool EstFormeNumerique() const override { return numerique; }
    bool EstMarqueeEtrangere() const override { return etrangere; }
};

// A toy dictionary per language. A lexical analysis (option AnalyseLexicale)
// finds each word standing as a whole token anywhere in the text, at its
// position; a dictionary look-up finds the word equal to the whole text
// (ignoring case under MalgrayCasse).
struct Lexique {
    // Maps a word to its frequency. Being a sorted map, it yields results in the code-unit order
    // of the words, not in the order of their positions in the text.
    std::map<std::u16string, int32_t> mots;
};

inline void ChercheDansLexique(Lexique const &lexique, ChaineN const &texte,
                               rdico::GestionnaireRechercheDico::TableOptions const &options,
                               rdico::GestionnaireRechercheDico::ListeFormes &resultats)
{
    auto option = [&](UniChaine const &cle) { return options.ValeurPour(cle) != 0; };
    // A view into texte, valid only while that string lives; it is used within this call alone.
    std::u16string_view const v = texte.Prete();
    for (auto const &[mot, frequence] : lexique.mots) {
        // Without lexical analysis the whole text is one candidate, so the span runs from 0 to its
        // full length, and the continue skips the token scan.
        if (!option(rdico::AnalyseLexicale)) {
            if (ChaineN(mot).Egal(texte, option(rdico::MalgrayCasse) ? ChaineN::kMalgrayCasse : ChaineN::kMalgrayRien))
                resultats.Ajoute(std::make_shared<FormeFactice>(ChaineN(mot), 0, static_cast<unsigned short>(v.size()),
                                                                frequence));
            continue;
        }
        // Restarts one unit after each match, so later occurrences are found too. In "le chat,
        // chatte", "chat" matches at 3 and ends at 7 before a comma, so it is kept; the match at 9
        // ends at 13 before a 't' and is dropped. This scan is case-sensitive whatever
        // MalgrayCasse says.
        for (std::size_t p = v.find(mot); p != std::u16string_view::npos; p = v.find(mot, p + 1)) {
            std::size_t const fin = p + mot.size();
            // The position test must come first: at p == 0 there is no preceding unit to read. The
            // next line guards the end of the text in the same way.
            bool const debutMot = p == 0 || !UniCaractere::EstLettre(v[p - 1]);
            bool const finMot = fin == v.size() || !UniCaractere::EstLettre(v[fin]);
            // Both ends are narrowed to unsigned short, so positions are exact only for texts of
            // at most 65535 units.
            if (debutMot && finMot)
                resultats.Ajoute(std::make_shared<FormeFactice>(ChaineN(mot), static_cast<unsigned short>(p),
                                                                static_cast<unsigned short>(fin), frequence));
        }
    }
}

// A context with French and English active as asked, and a search manager that
// looks words up in two toy dictionaries (and two personal ones).
class ContexteIdentification {
public:
    // The default actions capture this and read the dictionaries when called, so a test may fill
    // them after construction. The object must stay in place while the mocks are in use.
    explicit ContexteIdentification(bool francais = true, bool anglais = true)
    {
        using ::testing::_;
        using ::testing::NiceMock;
        using ::testing::ReturnRef;
        MetsLangues(francais, anglais);
        // Const() selects the const overload of the getter, which is the one given this default.
        ON_CALL(::testing::Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(gestionnaire, Cherche(_, _, _, _))
            .WillByDefault([this](ChaineN const &t, auto const &o, auto &r, eLangue l) {
                // Any language other than French is looked up in the English dictionary.
                ChercheDansLexique(l == eLangue::Francais ? francaisDico : anglaisDico, t, o, r);
            });
        ON_CALL(gestionnaire, ChercheMotDansDicosPersos(_, _, _, _))
            .WillByDefault([this](ChaineN const &t, auto const &o, auto &r, eLangue l) {
                ChercheDansLexique(l == eLangue::Francais ? francaisPerso : anglaisPerso, t, o, r);
            });
    }
    // May be called again in the middle of a test: in gMock the most recent matching ON_CALL wins.
    void MetsLangues(bool francais, bool anglais)
    {
        using ::testing::Return;
        ON_CALL(contexte.prefs, LangueEstActive(eLangue::Francais)).WillByDefault(Return(francais));
        ON_CALL(contexte.prefs, LangueEstActive(eLangue::Anglais)).WillByDefault(Return(anglais));
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    ::testing::NiceMock<GestionnaireFactice> gestionnaire;
    // All four dictionaries start empty, so a search finds nothing until the test adds words.
    Lexique francaisDico;
    Lexique anglaisDico;
    Lexique francaisPerso;
    Lexique anglaisPerso;
};

// The n-gram file written by hand, independent of the project's writer.
class OctetsModele {
public:
    struct Entree {
        std::u16string texte;
        uint16_t langue;
        float logProbabilite;
    };

    // Writes a number in one to three bytes, the highest set bit of the first byte giving the
    // length. Each longer form starts counting where the shorter one ends, so a value has a single
    // encoding. For example, 5 gives 0x85, and 300 gives 300 - 128 = 172, hence 0x40 0xAC.
    static void Elias(std::string &o, uint64_t v)
    {
        if (v < 128) {
            o.push_back(static_cast<char>(0x80 | v));
        } else if (v < 16512) {
            // Fourteen bits are available, so this form ends at 128 + 16383 = 16511, written 0x7F
            // 0xFF.
            uint64_t const x = v - 128;
            o.push_back(static_cast<char>(0x40 | (x >> 8)));
            o.push_back(static_cast<char>(x & 0xFF));
        } else {
            // Twenty-one bits are available, which limits v to 2113663; a larger value would spill
            // into the marker bits of the first byte.
            uint64_t const x = v - 16512;
            o.push_back(static_cast<char>(0x20 | (x >> 16)));
            o.push_back(static_cast<char>((x >> 8) & 0xFF));
            o.push_back(static_cast<char>(x & 0xFF));
        }
    }

    // Entries in the order given (the test decides whether it is sorted).
    static std::string Ecris(std::vector<Entree> const &entrees)
    {
        // The lengths go to a separate buffer first, because their total size in bytes has to be
        // written ahead of them. Entries "ab" and "c" give the lengths 0x82 0x81, preceded by 0x82
        // for two entries and 0x82 for two bytes of lengths.
        std::string longueurs;
        for (Entree const &e : entrees)
            Elias(longueurs, e.texte.size());
        std::string o;
        Elias(o, entrees.size());
        Elias(o, longueurs.size());
        o += longueurs;
        for (Entree const &e : entrees) {
            for (char16_t c : e.texte) {
                // Low byte first, whatever the machine's own byte order.
                o.push_back(static_cast<char>(c & 0xFF));
                o.push_back(static_cast<char>(c >> 8));
            }
            // Each text ends with a zero unit that its recorded length does not count: "ab" has
            // length 2 and takes six bytes.
            o.append(2, '\0');
        }
        // A second pass, as the values follow all the texts. They are matched by position, six
        // bytes per entry, so both passes must keep the same order.
        for (Entree const &e : entrees) {
            o.push_back(static_cast<char>(e.langue & 0xFF));
            o.push_back(static_cast<char>(e.langue >> 8));
            char f[4];
            // Copies the float's bytes as they lie in memory, thus in the host's byte order,
            // unlike the integers above.
            std::memcpy(f, &e.logProbabilite, 4);
            o.append(f, 4);
        }
        return o;
    }
};

// A model read from bytes kept alive with it.
struct ModeleEnMemoire {
    explicit ModeleEnMemoire(std::string octetsNgrammes = {})
        : octets(std::move(octetsNgrammes)),
          tampon(std::make_unique<nbk::TamponMemoire>(octets.data(), octets.size(), false))
    {
        // The built-in sets are filled in every case; the n-gram table is read only when bytes
        // were given, so a default object has a model without loaded n-grams.
        identlangue::RemplisEnsemblesIntegres(modele);
        if (!octets.empty())
            identlangue::LisTableNgrammes(*tampon, modele.tableNgrammes);
    }
    // Must stay declared before tampon: members are initialised in declaration order, and tampon
    // is built on this string's data pointer. For the same reason the string must not be modified
    // afterwards.
    std::string octets;
    std::unique_ptr<nbk::TamponMemoire> tampon;
    identlangue::ModeleLangues modele;
};

// A sentence whose facts the test sets.
class PhraseIdentification : public fixture::PhraseNeutre {
public:
    char16_t dernierCar = u'.';
    char16_t DonneDernierCar() override { return dernierCar; }
    bool EstVraiDebutDeParagrapheSansMasquage() const override { return enDebutDeParagr; }
    // Token n covers the single position n to n + 1, so token indices and text positions coincide.
    // The protected pair below uses the same mapping, which keeps the displayed and the source
    // text aligned.
    int32_t DebutJetonDansTexteAffiche(int32_t n) const override { return n; }
    int32_t FinJetonDansTexteAffiche(int32_t n, bool) const override { return n + 1; }

    void MetsParagraphe(bool debut, int32_t rc, bool dernierDuBloc)
    {
        enDebutDeParagr = debut;
        nbRC = rc;
        dernierePhraseDuBloc = dernierDuBloc;
    }
    void MetsTexte(char16_t const *t) { texteTexteur = nbk::ChaineNAvecAttributs(nbk::ChaineN(t)); }
    // Replaces all tokens by n default ones. n must not be negative, as the cast would turn it
    // into a huge size.
    void MetsNbJetons(int n) { jetons.assign(static_cast<std::size_t>(n), JetonPhrase{}); }

protected:
    int32_t DebutJetonDansTexteTexteur(int32_t n) const override { return n; }
    int32_t FinJetonDansTexteTexteur(int32_t n, bool) const override { return n + 1; }
};

// A segment whose text, script, neighbours and tree the test sets.
class SegmentIdentification : public Segment {
public:
    SegmentIdentification(PhraseImpl *phrase, char16_t const *t, eTypeSegment type = eTypeSegmentRacine,
                          eTypeIntron intron = eTypeIntronAucun, int32_t debut = 0, int32_t fin = 5)
        : Segment(phrase, debut, fin, type, eNiveauIntron{}, intron, false), texte(t)
    {
    }
    ChaineN texte;
    bool nonLatin = false;
    bool unSeulMotEntreParentheses = false;
    std::vector<ChaineN> voisins;
    bool assez = false;
    // Must be set before voisins receives anything, because it is dereferenced for each neighbour;
    // with no neighbours it may stay null.
    ContextePerso const *contexteVoisins = nullptr;

    // The tree is the test's: the daughters are on its stack, not owned here.
    ~SegmentIdentification() override
    {
        // Runs before the base destructor, which therefore finds an empty list of daughters.
        if (filles != nullptr)
            filles->Vide();
    }
    nbk::ChaineN DonneTexteExcluantFilles() const override { return texte; }
    bool EstNonLatin() const override { return nonLatin; }
    bool EstUnSeulMotEntreParentheses() const override { return unSeulMotEntreParentheses; }
    bool DonneContextePartagePourIdentificationLangue(nbk::ListeT<UnSegmentAIdentifier> &liste,
                                                      ContextePartageIdentification *&partage) const override
    {
        // No shared context is offered, so a caller has only the neighbours in the list. The
        // returned flag is whatever the test put in assez, whether or not neighbours were added.
        partage = nullptr;
        for (ChaineN const &v : voisins)
            liste.Ajoute(UnSegmentAIdentifier(*contexteVoisins, v, false, 0));
        return assez;
    }
    // Links both ways: this segment gets its mother, and the mother gets this segment as a
    // daughter, in call order. m must be non-null and really a SegmentIdentification, since the
    // static_cast checks nothing.
    void MetsMere(Segment *m)
    {
        mere = m;
        auto *s = static_cast<SegmentIdentification *>(m);
        // The daughters' list is created with the first daughter, so a segment without any keeps
        // whatever the base set.
        if (s->filles == nullptr)
            s->filles = new Filles;
        s->filles->Ajoute(this);
    }
    void MetsLangue(eLangue l) { langue = l; }
};

} // namespace identessais
