#pragma once

// The Markdown converter: hides the markup of a Markdown source from the corrector
// and keeps its prose in place, so that corrections land back in the source.
//
// It does not render Markdown. Code (fenced, indented, between double backquotes),
// link destinations, HTML tags, emphasis and structure characters are masked; table
// cells and line-break tags become the separator U+000E, list items begin with "•",
// the lines of a paragraph are joined by spaces, link titles and HTML comments are
// set apart by the blank placeholder U+0011, footnote references become U+0007;
// emphasis gives its text a style (italic, bold, superscript, subscript, struck
// through), code between double backquotes the masked style. Corrections go back
// unchanged. Any text is accepted: unbalanced markup stays as text, and no report
// runs backwards or past the text.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "libtextfilters/ExportTextfilters.h"
#include "libtextfilters/converters/AnalyseurGenerique.h"
#include "libtextfilters/converters/Convertisseur.h"

class LIBTEXTFILTERS_EXPORT ConvertisseurMarkDown : public ConvertisseurFiltre {
public:
    using CallbackRemplacement = MapFiltres::CallbackRemplacement;
    using CallbackStyle = MapFiltres::CallbackStyle;

    ConvertisseurMarkDown() = default;
    ConvertisseurMarkDown(ConvertisseurMarkDown const &) = default;
    ConvertisseurMarkDown &operator=(ConvertisseurMarkDown const &) = default;
    ~ConvertisseurMarkDown() override;

    void ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &texte, CallbackRemplacement const &remplacement,
                                  CallbackStyle const &style) override;
};

// The analyser of one conversion. Every interval it reports is also overwritten
// by U+0007 in its copy of the text, so a later pass never sees markup that an
// earlier pass handled: the order of the passes decides which reading wins.
class LIBTEXTFILTERS_TEST_EXPORT AnalyseurMarkDown : public AnalyseurGenerique {
public:
    // Past this depth a more indented list item is read as an item of the list
    // it stands in, so that nested lists never recurse without bound.
    static constexpr int kProfondeurListesMax = 32;
    // A link destination longer than this is no destination: the search for its
    // closing bracket stops there, so that a line of unclosed links stays linear.
    static constexpr uint64_t kLongueurDestinationMax = 4096;
    // The longest link label whose own brackets are paired.
    static constexpr uint64_t kLongueurEtiquetteMax = 1000;

    AnalyseurMarkDown(nbk::ChaineNAvecAttributs const &texte, CallbackRemplacement const &remplacement,
                      CallbackStyle const &style);
    ~AnalyseurMarkDown() override;

    void Analyse() override;
    void MasqueIntervalle(uint64_t debutMasque, uint64_t finMasque) override;
    void RemplaceIntervalle(uint64_t debutR, uint64_t finR, nbk::ChaineN const &texteR) override;

private:
    struct ResultatListe {
        uint64_t fin;
        bool finDeToute;
    };
    struct Item {
        uint64_t indentation = 0;  // blanks before the marker
        uint64_t marque = 0;       // position of the marker's first character
        uint64_t finMarque = 0;    // just after the marker (before its blank)
    };

    char16_t Car(uint64_t i) const { return i < vue.size() ? vue[i] : char16_t(0); }
    uint64_t FinLigne(uint64_t p, uint64_t limite) const;
    uint64_t FinLigne(uint64_t p) const { return FinLigne(p, fin); }
    uint64_t LigneSuivante(uint64_t p) const;
    bool LigneVide(uint64_t p) const;
    uint64_t SauteEspaces(uint64_t p, uint64_t max) const;
    bool EstEchappe(uint64_t i) const { return i > 0 && Car(i - 1) == u'\\'; }

    // The passes.
    void PasseCodeClos();
    void PasseCodeDouble();
    void PasseEnTete();
    void PasseBlocs();
    void PasseEchappements();
    void NoteBordsDeLigne();
    void PasseCaracteresRestants();
    void PasseEntites();

    // Blocks: each gives the position where the next block starts.
    uint64_t Bloc(uint64_t p);
    bool EstDefinitionReference(uint64_t p) const;
    bool EstRegleHorizontale(uint64_t p, uint64_t *premier = nullptr) const;
    bool EstSoulignement(uint64_t p, uint64_t *finMarques = nullptr) const;
    bool LisItem(uint64_t p, uint64_t indentationMax, Item &item) const;
    bool TesteLigneTableau(uint64_t p, std::vector<uint64_t> *barres) const;
    // The first "|" at or after depuis (the text's end when none).
    uint64_t ProchaineBarre(uint64_t depuis) const;
    bool EstLigneDelimiteurs(uint64_t p) const;
    uint64_t EnTete(uint64_t p);
    uint64_t Citation(uint64_t p);
    uint64_t CodeIndente(uint64_t p);
    ResultatListe Liste(uint64_t p, uint64_t indentation, int profondeur);
    uint64_t Tableau(uint64_t p);
    void AnalyseLigneTableau(uint64_t p);
    uint64_t Paragraphe(uint64_t p);
    void MasqueAttributs(uint64_t debutZone, uint64_t finZone);

    // Inline analysis of [a, b).
    void AnalyseEnLigne(uint64_t a, uint64_t b, bool joindre);
    void JoinsLignes(uint64_t a, uint64_t b);
    void Liens(uint64_t a, uint64_t b);
    void Lien(uint64_t p, uint64_t b);
    // The first "]" or line break at or after depuis (the text's end when none).
    uint64_t CrochetOuSaut(uint64_t depuis);
    // The "]" that closes the label opened at p: the one pairing with it when
    // the label holds brackets, else the first.
    uint64_t CrochetFermant(uint64_t p, uint64_t b);
    // The first c on the line from depuis, before b and within the length of a
    // destination; UINT64_MAX when none.
    uint64_t CherchePres(uint64_t depuis, char16_t c, uint64_t b) const;
    // Gives where the scan stopped (p when nothing was recognised).
    uint64_t Html(uint64_t p, uint64_t b);
    void DelimiteursSimples(uint64_t a, uint64_t b, char16_t d, uint32_t style);
    void DelimiteursDoubles(uint64_t a, uint64_t b, char16_t d, uint32_t style);

    // Where the last search for a "]" started and what it found.
    struct Recherche {
        uint64_t depuis = 0;
        uint64_t trouve = 0;
    };

    std::u16string_view vue;  // the working copy (its storage never moves)
    char16_t *ecriture = nullptr;  // the same units, written by the reports
    Recherche rechercheCrochet;
    mutable Recherche rechercheBarre;
    uint64_t derniereBarre = 0;          // one past the last "|" of the text, 0 when none
    uint64_t finBlocPrecedent = 0;       // where the last block that consumed text ended
    uint64_t crochetSansLien = UINT64_MAX;  // a "]" after which no destination stands
    uint64_t commentaireSansFin = 0;     // no "-->" follows before this position
    // Where a run of "#" or "|" opens or closes its line in the text as given,
    // in increasing order.
    std::vector<uint64_t> bordsDeLigne;
};

// One row of the Markdown detection table.
struct MarqueurMarkdown {
    std::u16string_view marqueur;
    float poids;
    bool debutLigneSeulement;  // searched as a line break followed by the marker
    bool enSequence;           // counts only when the row before it was found
};

// The Markdown detection table, in the order it is searched.
LIBTEXTFILTERS_EXPORT extern std::array<MarqueurMarkdown, 21> const gMarqueursMarkdown;

// Whether the text is likely Markdown: among its first 10,000 characters, a strong
// marker ("![", "[^", "===" or "##" at a line start, "|" at a line start) and enough
// markers per line.
LIBTEXTFILTERS_EXPORT bool EstProbablementMarkdown(nbk::ChaineN const &texte);
