/*
 * Builds the search index of guide articles. Analyse goes once through an article's markup,
 * keeping flags for the current element, and yields its titles, a preview and the place of each
 * word. EcrivainIndexGuides::Ecris then gathers the distinct forms of the articles, numbers them
 * with an automaton and groups the occurrences by form number. Its output is the article block,
 * the automaton and the occurrence block, in that order.
 */
#include "tools/guides/EcrivainIndexGuides.h"

#include <cctype>
#include <set>
#include <string_view>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/EcrivainDonneesIndexeesParNo.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"

namespace guides {

namespace {

using InfoPourForme = RechercheGuidesPropositions::InfoPourForme;

// The elements after which a new block begins.
std::set<std::string, std::less<>> const kElementsBloc{"p",  "h1", "h2", "h3",    "h4",         "h5",  "h6",
                                                        "li", "dt", "dd", "title", "blockquote", "pre", "td",
                                                        "th", "tr", "div", "body", "ul", "ol", "table"};

// One code point of valid UTF-8 (what to_string writes) and its length.
char32_t LisPointDeCode(std::string_view s, std::size_t i, std::size_t &longueur)
{
    // The lead byte gives the length and its low bits start the value: for C3 A9, 0xC3 & 0x1F is
    // 3, then (3 << 6) | 0x29 is 233, that is U+00E9.
    unsigned char const c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A sequence cut by the end of the text is taken as a single byte, so the loop below does not
    // read past the end.
    if (i + n > s.size())
        n = 1;
    char32_t v = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < n; ++k)
        v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    longueur = n;
    return v;
}

// The character of one of the references XML reserves, or 0.
char16_t Reference(std::string_view r)
{
    if (r == "&lt;")
        return u'<';
    if (r == "&gt;")
        return u'>';
    if (r == "&amp;")
        return u'&';
    if (r == "&quot;")
        return u'"';
    if (r == "&apos;")
        return u'\'';
    if (r == "&nbsp;")
        return u'\u00A0';
    return 0;
}

// Serves for one article: Fais moves the result out, so it is to be called once. Balise updates
// the flags, and Texte, Garde and Mot read them to decide where characters and words go.
class Analyse {
public:
    Analyse(UniChaine const &nomFichier, std::string const &octets)
    {
        resultat.info.nomFichier = nomFichier;
        resultat.info.nomArticle = nomFichier;
        // Offsets are taken on the text as the engine will hold it.
        texte = to_string(UniChaine(octets, UniChaine::kCodageUTF8));
    }

    ArticleIndexe Fais()
    {
        std::string_view const s(texte);
        std::size_t i = 0;
        while (i < s.size()) {
            // Comments are skipped before tags are looked for, so markup inside them changes no
            // state. An unclosed comment swallows the rest of the text.
            if (s.compare(i, 4, "<!--") == 0) {
                std::size_t const fin = s.find("-->", i + 4);
                i = fin == std::string_view::npos ? s.size() : fin + 3;
            } else if (s[i] == '<') {
                std::size_t fin = s.find('>', i);
                // An unclosed tag runs to the last byte; fin + 1 is then the size and the loop
                // ends.
                if (fin == std::string_view::npos)
                    fin = s.size() - 1;
                Balise(s.substr(i, fin + 1 - i), fin + 1);
                i = fin + 1;
            } else {
                std::size_t fin = s.find('<', i);
                if (fin == std::string_view::npos)
                    fin = s.size();
                Texte(s, i, fin);
                i = fin;
            }
        }
        // Title words count only when the body has no closed h1, since the words of the h1 already
        // play that part. They come after the body words in the list, although their offsets are
        // smaller.
        if (!h1Vu) {
            for (auto &o : motsTitre)
                resultat.occurrences.push_back(std::move(o));
            if (!corpsVu)
                resultat.info.debutCorps = 0;
        }
        // The long title is the head title, else the h1, else the file name. Blanks are cleaned
        // before the emptiness test, so a title made of spaces falls through to the next choice.
        UniChaine titre(titreTete);
        titre.NettoieBlancs().ConsolideBlancs();
        if (titre.EstVide())
            titre = UniChaine(titreH1).NettoieBlancs().ConsolideBlancs();
        resultat.info.titreLong = titre.EstVide() ? resultat.info.nomFichier : titre;
        resultat.info.apercu = Apercu();
        return std::move(resultat);
    }

private:
    void Balise(std::string_view balise, std::size_t apres)
    {
        std::size_t k = 1;
        bool const fermante = balise.size() > 1 && balise[1] == '/';
        if (fermante)
            ++k;
        std::string nom;
        // Stops at the first character that is not a letter or digit, so attributes are ignored:
        // "</H2 >" gives "h2" with fermante set. A declaration such as "<!DOCTYPE html>" gives an
        // empty name and matches nothing.
        while (k < balise.size() && std::isalnum(static_cast<unsigned char>(balise[k])))
            nom += char(std::tolower(static_cast<unsigned char>(balise[k++])));
        // The number advances only if the current block holds words, so nested or adjacent tags
        // such as "</p><ul><li>" advance it once and no block number is left empty.
        if (kElementsBloc.count(nom) && motsDansBloc > 0) {
            ++bloc;
            motsDansBloc = 0;
        }
        if (nom == "title") {
            dansTitre = !fermante;
        } else if (nom == "body" && !fermante) {
            corpsVu = true;
            dansCorps = true;
            // Provisional: the end of the first h1 replaces it below.
            if (!h1Vu)
                resultat.info.debutCorps = uint32_t(apres);
        } else if (nom == "body") {
            dansCorps = false;
        } else if (nom == "h1" && dansCorps && !h1Vu && !fermante) {
            // Only the first h1 of the body is a title; the text of later ones is handled as body
            // text.
            dansH1 = true;
        } else if (nom == "h1" && dansH1 && fermante) {
            dansH1 = false;
            h1Vu = true;
            resultat.info.debutCorps = uint32_t(apres);
        } else if (nom == "h2" || nom == "h3" || nom == "h4") {
            dansIntertitre = !fermante;
        } else if (nom == "br") {
            Garde(u' ');
        }
        // Keeps the last word of one block from running into the first of the next in the titles
        // and the preview.
        if (kElementsBloc.count(nom))
            Garde(u' ');
    }

    // Keeps a character of the text for the titles and the preview.
    void Garde(char16_t c)
    {
        // The order matters: an h1 lies inside the body, so it must be tested first to stay out of
        // the preview. The preview gathers up to four times its final length, as joining blanks
        // will shorten it.
        if (dansTitre)
            titreTete += c;
        else if (dansH1)
            titreH1 += c;
        else if (dansCorps && apercu.size() < 4 * std::size_t(kLongueurApercu))
            apercu += c;
    }

    void Texte(std::string_view s, std::size_t debut, std::size_t fin)
    {
        // Byte offset in texte of the first character of the word being built; it has meaning only
        // while mot is not empty.
        std::size_t debutMot = 0;
        std::u16string mot;
        auto finMot = [&](std::size_t position) {
            if (!mot.empty())
                Mot(debutMot, position, mot);
            mot.clear();
        };
        std::size_t i = debut;
        while (i < fin) {
            if (s[i] == '&') {
                std::size_t const pv = s.find(';', i);
                // The semicolon must lie in this run of text and at most 10 bytes away; otherwise
                // the "&" is read as an ordinary character. A reference ends the word, so
                // "R&amp;D" gives "r" and "d".
                if (pv != std::string_view::npos && pv < fin && pv - i <= 10) {
                    finMot(i);
                    char16_t const c = Reference(s.substr(i, pv + 1 - i));
                    Garde(c != 0 ? c : u' ');
                    i = pv + 1;
                    continue;
                }
            }
            std::size_t n = 1;
            char32_t const c = LisPointDeCode(s, i, n);
            // Characters above U+FFFF do not fit one char16_t: they end the word and are left out
            // of the titles and the preview.
            if (c <= 0xFFFF) {
                char16_t const u = char16_t(c);
                Garde(u);
                if (UniCaractere::EstLettre(u) || UniCaractere::EstChiffre(u)) {
                    if (mot.empty())
                        debutMot = i;
                    mot += u;
                } else {
                    finMot(i);
                }
            } else {
                finMot(i);
            }
            i += n;
        }
        // A word also ends at a tag, so "ab<b>cd</b>" gives two words.
        finMot(fin);
    }

    void Mot(std::size_t debut, std::size_t fin, std::u16string const &mot)
    {
        // Words outside the title and the body, such as a style sheet in the head, are not
        // indexed.
        if (!dansTitre && !dansCorps)
            return;
        InfoPourForme o;
        o.debut = uint32_t(debut);
        o.fin = uint32_t(fin);
        o.bloc = bloc;
        // 2 marks a word of the head title or of the first h1, 1 any other word of the body.
        o.typeForme = dansTitre || dansH1 ? 2 : 1;
        o.drapeau2 = dansIntertitre && !dansH1;
        // Only the form is put in lower case; the offsets still point at the original spelling in
        // texte.
        UniChaine forme(mot);
        forme.Minusculise();
        ++motsDansBloc;
        // Held apart because Fais knows only at the end whether an h1 makes them unnecessary.
        if (dansTitre)
            motsTitre.emplace_back(std::move(forme), o);
        else
            resultat.occurrences.emplace_back(std::move(forme), o);
    }

    UniChaine Apercu() const
    {
        UniChaine a(apercu);
        a.NettoieBlancs().ConsolideBlancs();
        std::u16string t = a.Texte();
        if (t.size() <= std::size_t(kLongueurApercu))
            return UniChaine(t);
        // The search includes the index kLongueurApercu itself, so a word that ends exactly at the
        // limit is kept whole. Without a usable space the text is cut at the limit, and the
        // ellipsis adds one more character.
        std::size_t coupe = t.rfind(u' ', kLongueurApercu);
        if (coupe == std::u16string::npos || coupe == 0)
            coupe = kLongueurApercu;
        t.resize(coupe);
        return UniChaine(t + u"\u2026");
    }

    std::string texte;
    ArticleIndexe resultat;
    std::vector<std::pair<UniChaine, InfoPourForme>> motsTitre;
    std::u16string titreTete, titreH1, apercu;
    uint32_t bloc = 0;
    // Words seen since bloc last advanced; Balise uses it to avoid empty blocks.
    unsigned motsDansBloc = 0;
    bool dansTitre = false, dansCorps = false, corpsVu = false, dansH1 = false, h1Vu = false,
         dansIntertitre = false;
};

} // namespace

ArticleIndexe AnalyseArticleGuide(UniChaine const &nomFichier, std::string const &octets)
{
    return Analyse(nomFichier, octets).Fais();
}

// Goes through the articles twice: the first pass collects the distinct forms, and only once the
// automaton is built can the second turn each occurrence into a form number.
std::vector<unsigned char> EcrivainIndexGuides::Ecris() const
{
    nbk::EcrivainDonneesIndexeesParNo blocArticles;
    std::set<std::u16string> distinctes;
    for (ArticleIndexe const &a : articles) {
        nbk::TamponMemoire enregistrement;
        nbk::EcrivainDonneesIndexeesParNo::EcrisNbInfos(enregistrement, 1);
        a.info.Ecris(enregistrement);
        blocArticles.Ajoute(enregistrement);
        for (auto const &[forme, o] : a.occurrences)
            distinctes.insert(forme.Texte());
    }
    nbk::ListeT<nbk::ChaineN> mots;
    for (std::u16string const &f : distinctes)
        mots.Ajoute(nbk::ChaineN(std::u16string_view(f)));
    nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(mots));

    nbk::TamponMemoire sortie;
    blocArticles.Ecris(sortie);
    // Moves to the end before and after the automaton, so that each section is appended behind the
    // previous one.
    sortie.PositionneALaFin();
    compilateur.FormeCompactay(sortie);
    sortie.PositionneALaFin();

    // Indexed by the automaton's word number; at() throws if a number falls outside the table.
    std::vector<std::vector<InfoPourForme>> parForme(compilateur.DonneNbMots());
    for (std::size_t i = 0; i < articles.size(); ++i) {
        for (auto const &[forme, o] : articles[i].occurrences) {
            InfoPourForme occurrence = o;
            // The analysis of one article cannot know its rank, so it is filled in here. It equals
            // the position of the article's record in blocArticles, since both loops follow the
            // order of articles.
            occurrence.noArticle = uint32_t(i);
            parForme.at(compilateur.NoPourMot(nbk::ChaineN(std::u16string_view(forme.Texte()))))
                .push_back(occurrence);
        }
    }
    nbk::EcrivainDonneesIndexeesParNo blocOccurrences;
    // Records are added in form-number order, and within one the occurrences follow the order of
    // the articles.
    for (auto const &liste : parForme) {
        nbk::TamponMemoire enregistrement;
        nbk::EcrivainDonneesIndexeesParNo::EcrisNbInfos(enregistrement, liste.size());
        for (InfoPourForme const &o : liste)
            o.Ecris(enregistrement);
        blocOccurrences.Ajoute(enregistrement);
    }
    blocOccurrences.Ecris(sortie);

    unsigned char const *octets = sortie.PreteDonneesBrutes();
    return std::vector<unsigned char>(octets, octets + sortie.Taille());
}

} // namespace guides
