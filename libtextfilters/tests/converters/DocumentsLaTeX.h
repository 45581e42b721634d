// LaTeX documents written from the prose of the installed French and English
// manuals (debian-reference-fr and -en, their gzip'd plain-text editions under
// /usr/share/doc): the paragraphs, their special characters escaped, between the
// markup of a thesis or an article: sections, emphasis and bold, citations and
// references, inline and display mathematics with intertext, itemize lists,
// comments, accents written as commands, and glossary and acronym definitions
// and uses. Debian ships no LaTeX prose, so the end-to-end checks and the
// benchmarks use these.
//
// The writing is deterministic: the same manuals and the same size give the same
// document.

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/Gzip.h"
#include "libcorekit/strings/ChaineN.h"

namespace documentslatex {

enum class Langue { Francais, Anglais };

inline std::string CheminManuel(Langue langue)
{
    return langue == Langue::Francais
               ? "/usr/share/doc/debian-reference-fr/docs/debian-reference.fr.txt.gz"
               : "/usr/share/doc/debian-reference-en/docs/debian-reference.en.txt.gz";
}

inline bool ManuelInstalle(Langue langue)
{
    std::error_code erreur;
    return std::filesystem::exists(CheminManuel(langue), erreur);
}

// Whether a paragraph reads as prose: long enough, a sentence's end, mostly
// letters, and none of the marks that LaTeX reads as markup in pairs.
inline bool EstProse(std::u16string_view p)
{
    if (p.size() < 120 || p.size() > 1500 || p.back() != u'.')
        return false;
    std::size_t lettres = 0;
    for (char16_t c : p)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0xC0)
            ++lettres;
    if (lettres * 10 < p.size() * 7)
        return false;
    for (std::u16string_view const exclu : {u"<<", u">>", u"``", u"''", u"--", u"\\", u"    ", u"http"})
        if (p.find(exclu) != std::u16string_view::npos)
            return false;
    return true;
}

// The indentation of a line: its leading spaces, ordinary or no-break (the
// manuals' text editions mix the two).
inline std::size_t Retrait(std::u16string_view ligne)
{
    std::size_t k = 0;
    while (k < ligne.size() && (ligne[k] == u' ' || ligne[k] == u'\u00A0'))
        ++k;
    return k;
}

// The prose paragraphs of a manual in its order: blocks of lines whose first
// line is indented by four spaces (deeper blocks are lists, tables and
// commands), joined.
inline std::vector<std::u16string> Paragraphes(Langue langue)
{
    std::string const octets = nbk::LisFichierPeutEtreGzip(CheminManuel(langue));
    nbk::ChaineN const texte(octets, nbk::ChaineN::kCodageUTF8);
    std::u16string_view const t = texte.Prete();
    std::vector<std::u16string> r;
    std::u16string courant;
    bool premiere = true;
    bool valable = true;
    auto termine = [&] {
        if (!courant.empty() && valable && EstProse(courant))
            r.push_back(courant);
        courant.clear();
        premiere = true;
        valable = true;
    };
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t fin = t.find(u'\n', i);
        if (fin == std::u16string_view::npos)
            fin = t.size();
        std::u16string_view ligne = t.substr(i, fin - i);
        i = fin + 1;
        while (!ligne.empty() && (ligne.back() == u' ' || ligne.back() == u'\r' || ligne.back() == u'\u00A0'))
            ligne.remove_suffix(1);
        std::size_t const retrait = Retrait(ligne);
        if (retrait == ligne.size()) {
            termine();
            continue;
        }
        std::u16string_view const contenu = ligne.substr(retrait);
        if ((premiere && retrait != 4) || retrait < 4 || retrait > 8 || contenu.starts_with(u"* "))
            valable = false;
        premiere = false;
        if (!courant.empty())
            courant += u' ';
        courant += contenu;
    }
    termine();
    return r;
}

// The text with LaTeX's special characters escaped.
inline std::u16string Echappe(std::u16string_view texte)
{
    std::u16string r;
    r.reserve(texte.size() + 16);
    for (char16_t c : texte) {
        switch (c) {
        case u'%': r += u"\\%"; break;
        case u'&': r += u"\\&"; break;
        case u'#': r += u"\\#"; break;
        case u'_': r += u"\\_"; break;
        case u'$': r += u"\\$"; break;
        case u'{': r += u"\\{"; break;
        case u'}': r += u"\\}"; break;
        case u'^': r += u"\\^{}"; break;
        case u'~': r += u"\\~{}"; break;
        default: r += c;
        }
    }
    return r;
}

// The accented letters of French written as accent commands.
inline std::u16string AccentsEnCommandes(std::u16string_view texte)
{
    std::u16string r;
    for (char16_t c : texte) {
        switch (c) {
        case u'\u00E9': r += u"\\'e"; break;
        case u'\u00E8': r += u"\\`e"; break;
        case u'\u00EA': r += u"\\^e"; break;
        case u'\u00E0': r += u"\\`a"; break;
        case u'\u00E2': r += u"\\^a"; break;
        case u'\u00F4': r += u"\\^o"; break;
        case u'\u00FB': r += u"\\^u"; break;
        case u'\u00E7': r += u"\\c{c}"; break;
        default: r += c;
        }
    }
    return r;
}

// The words of a paragraph as [start, end) of runs without blanks.
inline std::vector<std::pair<std::size_t, std::size_t>> Mots(std::u16string_view p)
{
    std::vector<std::pair<std::size_t, std::size_t>> r;
    std::size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && p[i] == u' ')
            ++i;
        std::size_t const d = i;
        while (i < p.size() && p[i] != u' ')
            ++i;
        if (i > d)
            r.emplace_back(d, i);
    }
    return r;
}

// A word made only of letters (no punctuation to carry into a command).
inline bool MotSimple(std::u16string_view m)
{
    if (m.size() < 3)
        return false;
    for (char16_t c : m)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x17F)))
            return false;
    return true;
}

// The paragraph with its k-th simple word (from the start) put in the command.
inline std::u16string EnveloppeMot(std::u16string const &p, std::size_t k, std::u16string_view commande)
{
    std::size_t vus = 0;
    for (auto const &[d, f] : Mots(p)) {
        std::u16string_view const mot = std::u16string_view(p).substr(d, f - d);
        if (!MotSimple(mot))
            continue;
        if (vus++ == k)
            return p.substr(0, d) + u"\\" + std::u16string(commande) + u"{" + std::u16string(mot) + u"}" +
                   p.substr(f);
    }
    return p;
}

// The markup put around the prose, in the document's language.
struct Vocabulaire {
    std::u16string_view titre, auteur, entree, entreeNom, acronyme, acronymeCourt, acronymeLong, intertexte,
        remarque, articleGls;
};

inline Vocabulaire const &VocabulaireDe(Langue langue)
{
    static Vocabulaire const fr{u"Notes de r\\'ef\\'erence",
                                u"Quorvel",
                                u"ordi",
                                u"ordinateur",
                                u"sgf",
                                u"SGF",
                                u"syst\u00E8me de gestion de fichiers",
                                u"ce qui donne",
                                u"relire ce passage",
                                u"Un"};
    static Vocabulaire const en{u"Reference notes",
                                u"Quorvel",
                                u"comp",
                                u"computer",
                                u"fs",
                                u"FS",
                                u"file system",
                                u"which gives",
                                u"read this passage again",
                                u"A"};
    return langue == Langue::Francais ? fr : en;
}

// A LaTeX document of about taille UTF-16 units written from the paragraphs,
// taken in turn (again from the first when they run out); nbUtilises receives
// how many were written. Empty without paragraphs.
inline std::u16string EcrisDocument(std::vector<std::u16string> const &paragraphes, Langue langue,
                                    std::size_t taille, std::size_t *nbUtilises = nullptr)
{
    if (paragraphes.empty())
        return {};
    Vocabulaire const &v = VocabulaireDe(langue);
    std::u16string d;
    d.reserve(taille + 4096);
    d += u"\\documentclass[a4paper]{article}\n\\usepackage[utf8]{inputenc}\n\\usepackage{amsmath}\n"
         u"\\usepackage{glossaries}\n% ";
    d += v.remarque;
    d += u"\n\\newglossaryentry{";
    d += v.entree;
    d += u"}{name=";
    d += v.entreeNom;
    d += u", description={machine}}\n\\newacronym{";
    d += v.acronyme;
    d += u"}{";
    d += v.acronymeCourt;
    d += u"}{";
    d += v.acronymeLong;
    d += u"}\n\\title{";
    d += v.titre;
    d += u"}\n\\author{";
    d += v.auteur;
    d += u"}\n\\begin{document}\n\\maketitle\n\n";
    std::size_t section = 0;
    std::size_t i = 0;
    for (; d.size() < taille; ++i) {
        std::u16string p = Echappe(paragraphes[i % paragraphes.size()]);
        if (i % 7 == 0) {
            ++section;
            d += i % 14 == 0 ? u"\\section{" : u"\\subsection*{";
            std::vector<std::pair<std::size_t, std::size_t>> const mots = Mots(p);
            std::size_t const n = std::min<std::size_t>(mots.size(), 4);
            std::u16string titre = p.substr(0, n > 0 ? mots[n - 1].second : 0);
            while (!titre.empty() && !MotSimple(std::u16string_view(titre).substr(titre.size() - 1)) &&
                   (titre.back() == u',' || titre.back() == u'.' || titre.back() == u':' || titre.back() == u';'))
                titre.pop_back();
            d += titre;
            d += u"}\\label{sec:";
            d += std::u16string(1, char16_t(u'a' + section % 26));
            d += u"}\n\n";
        }
        if (i % 3 == 0)
            p = EnveloppeMot(p, 2, u"emph");
        if (i % 4 == 1)
            p = EnveloppeMot(p, 4, u"textbf");
        if (i % 6 == 5)
            p = EnveloppeMot(p, 3, u"textit");
        // Additions before the final full stop.
        std::u16string fin = p.substr(p.size() - 1);
        p.pop_back();
        if (i % 5 == 2) {
            p += u"~\\cite{ref";
            p += std::u16string(1, char16_t(u'0' + i % 10));
            p += u"}";
        }
        if (i % 8 == 3) {
            p += u", $x_{i}^{2} + \\alpha$";
        }
        if (i % 9 == 4) {
            p += u" (\\ref{sec:";
            p += std::u16string(1, char16_t(u'a' + section % 26));
            p += u"})";
        }
        p += fin;
        if (i % 10 == 6) {
            p += u" \\Gls{";
            p += v.entree;
            p += u"}, \\gls{";
            p += v.entree;
            p += u"}, \\glspl{";
            p += v.entree;
            p += u"}, \\acrshort{";
            p += v.acronyme;
            p += u"}, \\acrfull{";
            p += v.acronyme;
            p += u"}.";
        }
        if (langue == Langue::Francais && i % 2 == 1)
            p = AccentsEnCommandes(p);
        d += p;
        if (i % 5 == 0) {
            d += u" % ";
            d += v.remarque;
        }
        d += u"\n";
        if (i % 11 == 7) {
            d += u"\\[ \\frac{a}{b} = \\sum_{k=0}^{n} c_k \\]\n";
            d += v.articleGls;
            d += u" \\gls{";
            d += v.entree;
            d += u"}.\n";
        }
        if (i % 13 == 9) {
            d += u"\\begin{align}\n  a &= b + c \\\\\n  \\intertext{";
            d += v.intertexte;
            d += u"}\n  d &= e\n\\end{align}\n";
        }
        if (i % 12 == 10) {
            std::vector<std::pair<std::size_t, std::size_t>> const mots = Mots(p);
            d += u"\\begin{itemize}\n  \\item ";
            d += p.substr(0, mots.size() > 6 ? mots[5].second : p.size());
            d += u"\n  \\item ";
            d += v.acronymeLong;
            d += u"\n\\end{itemize}\n";
        }
        d += u"\n";
    }
    d += u"\\end{document}\n";
    if (nbUtilises)
        *nbUtilises = i;
    return d;
}

// A document of about taille units in the language, or empty when its manual is
// not installed.
inline std::u16string DocumentLaTeX(Langue langue, std::size_t taille)
{
    if (!ManuelInstalle(langue))
        return {};
    return EcrisDocument(Paragraphes(langue), langue, taille);
}

} // namespace documentslatex
