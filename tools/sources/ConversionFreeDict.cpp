/*
 * Turns two dictd dictionaries into four text sources held in one result. Each article goes
 * through LisArticleFD, which yields a headword, a part of speech and lists of translations; the
 * headword and translations then become entry numbers through the two lexicon objects. The French
 * pass writes translation and sense lines as it reads, but gathers the senses and precompiled
 * targets of an entry in maps, because several articles may feed the same entry; those lines
 * follow once the pass is over. The English pass gathers precompiled targets only. Any fault
 * throws, so a caller gets either the whole result or none.
 */
#include "tools/sources/ConversionFreeDict.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "tools/sources/LectureDictd.h"

namespace sources {

namespace {

using lexique::Categorie;

// The result is a view into the caller's text, which must outlive it.
std::string_view RogneFD(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

struct ArticleFD {
    std::string vedette;
    // A pattern of a phrase ("... à"), which names no word of its own.
    bool motif = false;
    std::string pos; // "n, masc", "v", empty
    std::vector<std::vector<std::string>> sens;
};

// Blank lines are dropped at the end only; those in the middle stay and are skipped by the sense
// loop. The views point into texte. For "a\n\nb\n\n" the result is "a", "" and "b".
std::vector<std::string_view> LignesFD(std::string_view texte)
{
    std::vector<std::string_view> lignes;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = texte.size();
        lignes.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    while (!lignes.empty() && RogneFD(lignes.back()).empty())
        lignes.pop_back();
    return lignes;
}

// A comma inside parentheses does not separate: "go (by car, train), ride" gives "go (by car,
// train)" and "ride". Empty pieces are left out, so "go,, ride" gives two words and a blank text
// gives none.
std::vector<std::string> TraductionsFD(std::string_view ligne)
{
    std::vector<std::string> mots;
    std::size_t debut = 0;
    int parentheses = 0;
    // The loop runs one step past the end, where a made-up comma closes the last translation.
    for (std::size_t i = 0; i <= ligne.size(); ++i) {
        char const c = i < ligne.size() ? ligne[i] : ',';
        // A closing parenthesis without an opening one is ignored, which keeps the depth from
        // going below zero.
        if (c == '(')
            ++parentheses;
        else if (c == ')' && parentheses > 0)
            --parentheses;
        if (c == ',' && parentheses == 0) {
            std::string_view const mot = RogneFD(ligne.substr(debut, i - debut));
            if (!mot.empty())
                mots.emplace_back(mot);
            debut = i + 1;
        }
    }
    return mots;
}

// Reads the first line from left to right, cutting tete after each part: "abat-jour /x/ <n, masc>"
// gives the headword "abat-jour", then skips "/x/", then leaves "n, masc" for pos. The lines after
// it become the senses. Faults carry the line of the index entry, not a line of the article.
ArticleFD LisArticleFD(std::string const &index, EntreeDictd const &entree, std::string_view texte)
{
    // This lambda throws on each call, so the code after a check may rely on what was checked,
    // such as lignes[0] existing.
    auto const faute = [&](std::string const &raison) { throw ErreurConversion(index, entree.ligne, raison); };
    // The check goes line by line because EstTexteValide refuses the line feed that separates
    // them.
    for (std::string_view l : LignesFD(texte))
        if (!EstTexteValide(l))
            faute("an article with ill-formed UTF-8 or a control character");
    std::vector<std::string_view> const lignes = LignesFD(texte);
    if (lignes.empty())
        faute("an empty article");
    ArticleFD a;
    // The headword is the article's own: the index keys it folded ("abatjour"
    // for "abat-jour", " à" for the pattern "... à").
    std::string_view tete = RogneFD(lignes[0]);
    if (tete.starts_with("... ")) {
        a.motif = true;
        tete = RogneFD(tete.substr(4));
    }
    // The space belongs to the search, so a slash or "<" inside a word does not end the headword.
    // The transcription is sought first, as it stands before the part of speech.
    std::size_t finVedette = tete.find(" /");
    if (finVedette == std::string_view::npos)
        finVedette = tete.find(" <");
    a.vedette = std::string(RogneFD(tete.substr(0, finVedette)));
    // The line was trimmed, so one that begins with its transcription has no space before the
    // slash; the slash would then end up in the headword, which this test catches.
    if (a.vedette.empty() || a.vedette.starts_with('/') || a.vedette.starts_with('<'))
        faute("an article without its headword");
    tete = finVedette == std::string_view::npos ? std::string_view() : RogneFD(tete.substr(finVedette));
    if (tete.starts_with('/')) {
        std::size_t const fin = tete.find('/', 1);
        if (fin == std::string_view::npos)
            faute("a transcription without its closing slash");
        tete = RogneFD(tete.substr(fin + 1));
    }
    if (tete.starts_with('<')) {
        if (!tete.ends_with('>'))
            faute("a part of speech without its closing \">\"");
        // Both ends were checked, so tete holds at least "<>" and size() - 2 cannot go below zero.
        a.pos = std::string(RogneFD(tete.substr(1, tete.size() - 2)));
    } else if (!tete.empty()) {
        faute("unexpected text after the headword: \"" + std::string(tete) + "\"");
    }
    if (lignes.size() < 2)
        faute("an article without translation");
    // Senses: "N. translations", or one unnumbered line. A numbered sense may go
    // on over indented lines: a quoted one is an example of the French phrase,
    // the others its translations.
    bool numerote = false;
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        std::string_view const brute = lignes[i];
        std::string_view l = RogneFD(brute);
        if (l.empty())
            continue;
        // Taken from the untrimmed line, since l has lost the indentation that marks a
        // continuation.
        bool const suite = brute.front() == ' ' || brute.front() == '\t';
        std::size_t chiffres = 0;
        while (chiffres < l.size() && l[chiffres] >= '0' && l[chiffres] <= '9')
            ++chiffres;
        // At most four digits are accepted, which keeps std::stoul within range. "12. go" is a
        // sense number; "12 go" is not, for want of the dot.
        if (!suite && chiffres > 0 && chiffres <= 4 && chiffres < l.size() && l[chiffres] == '.') {
            // Numbers must run 1, 2, 3 without gap. An unnumbered sense already read counts too: a
            // "1." after it is compared with 2 and refused.
            if (std::stoul(std::string(l.substr(0, chiffres))) != a.sens.size() + 1)
                faute("a sense out of order: \"" + std::string(l.substr(0, chiffres + 1)) + "\"");
            numerote = true;
            a.sens.push_back(TraductionsFD(RogneFD(l.substr(chiffres + 1))));
        } else if (suite && numerote) {
            // An example line is skipped, and the sense stays open for further indented lines.
            if (!l.starts_with('"'))
                for (std::string &t : TraductionsFD(l))
                    a.sens.back().push_back(std::move(t));
        } else if (!numerote && a.sens.empty()) {
            a.sens.push_back(TraductionsFD(l));
        } else {
            faute("an unnumbered line among numbered senses");
        }
    }
    // Checked only after the last line, because a bare "1." may get its translations from the
    // indented line below it.
    for (std::vector<std::string> const &traductions : a.sens)
        if (traductions.empty())
            faute("a sense without translation");
    if (a.sens.empty())
        faute("an article without translation");
    return a;
}

// The categories of a French part of speech ("n, masc"); empty for none given.
std::optional<std::vector<Categorie>> CategoriesFD(std::string_view pos)
{
    if (pos.empty())
        return std::vector<Categorie>{};
    // Only the part before the first comma counts: "n, masc" gives "n". Without a comma, find
    // returns npos and the whole text is kept.
    std::string_view const tete = RogneFD(pos.substr(0, pos.find(',')));
    if (tete == "n")
        return std::vector<Categorie>{Categorie::Nom, Categorie::NomPropre};
    if (tete == "v" || tete == "vt" || tete == "vi")
        return std::vector<Categorie>{Categorie::Verbe, Categorie::Auxiliaire};
    if (tete == "adj")
        return std::vector<Categorie>{Categorie::Adjectif};
    if (tete == "adv")
        return std::vector<Categorie>{Categorie::Adverbe};
    if (tete == "prep")
        return std::vector<Categorie>{Categorie::Preposition};
    if (tete == "num")
        return std::vector<Categorie>{Categorie::Numeral, Categorie::Determinant, Categorie::Adjectif};
    if (tete == "pron")
        return std::vector<Categorie>{Categorie::Pronom};
    if (tete == "int")
        return std::vector<Categorie>{Categorie::Interjection};
    if (tete == "conj")
        return std::vector<Categorie>{Categorie::Conjonction};
    if (tete == "art")
        return std::vector<Categorie>{Categorie::Determinant};
    return std::nullopt;
}

// Lets a noun match a proper noun, and a verb an auxiliary, when two entries are compared; other
// categories match only themselves.
Categorie FamilleFD(Categorie c)
{
    if (c == Categorie::NomPropre)
        return Categorie::Nom;
    if (c == Categorie::Auxiliaire)
        return Categorie::Verbe;
    return c;
}

// The order matters, as Entree takes the first category that has an entry. A proper noun gives
// {Nom, NomPropre}, with the common noun first, while an auxiliary gives {Auxiliaire, Verbe}, with
// its own category first.
std::vector<Categorie> PrefereesFD(Categorie c)
{
    std::vector<Categorie> v{c};
    Categorie const f = FamilleFD(c);
    if (f == Categorie::Nom)
        v = {Categorie::Nom, Categorie::NomPropre};
    else if (f == Categorie::Verbe)
        v = {c, c == Categorie::Verbe ? Categorie::Auxiliaire : Categorie::Verbe};
    return v;
}

// The lemma of a French translation: without its pronoun ("s'élancer",
// "se précipiter").
std::string LemmeFrancaisFD(std::string const &mot)
{
    if (mot.starts_with("se ") && mot.size() > 3)
        return mot.substr(3);
    // The typographic apostrophe takes three bytes in UTF-8, so four bytes go with the "s" instead
    // of two.
    if ((mot.starts_with("s'") || mot.starts_with("s\xE2\x80\x99")) && mot.size() > 2)
        return mot.substr(mot[1] == '\'' ? 2 : 4);
    return mot;
}

// An open dictionary with the path of its index, which is kept to name the file in faults.
struct DictionnaireFD {
    std::string index;
    std::unique_ptr<LectureDictd> lecture;
};

DictionnaireFD OuvreFD(std::string const &dossier, std::string const &nom)
{
    DictionnaireFD d;
    d.index = dossier + "/" + nom + ".index";
    std::string donnees = dossier + "/" + nom + ".dict.dz";
    // The compressed file wins when both exist. When neither does, its path is still the one
    // handed to LectureDictd.
    if (!std::filesystem::exists(donnees) && std::filesystem::exists(dossier + "/" + nom + ".dict"))
        donnees = dossier + "/" + nom + ".dict";
    d.lecture = std::make_unique<LectureDictd>(d.index, donnees);
    return d;
}

} // namespace

ResultatFreeDict ConvertisFreeDict(std::string const &dossier, CorrespondanceLexique &francais,
                                   CorrespondanceLexique &anglais)
{
    DictionnaireFD const fraEng = OuvreFD(dossier, "freedict-fra-eng");
    DictionnaireFD const engFra = OuvreFD(dossier, "freedict-eng-fra");
    ResultatFreeDict r;
    r.traductionsFrEn.Commentaire("FreeDict French-English: T translation records, P precompiled translations");
    r.traductionsEnFr.Commentaire("FreeDict English-French: P precompiled translations");
    r.sensFr.Commentaire("FreeDict French-English: one sense per numbered sense of an entry");
    r.motsSensFr.Commentaire("FreeDict French-English: entry number, then rank:sense for each of its senses");

    // French to English, by entry (an entry may be named by several articles).
    struct SensFrFD {
        uint32_t id;
        std::vector<uint64_t> traductions;
    };
    // Ordered maps make the lines written from them follow the entry numbers, whatever the order
    // of the articles.
    std::map<uint32_t, std::vector<SensFrFD>> sensParEntree;
    std::map<uint32_t, std::vector<uint32_t>> precompileesFr;
    // Numbering starts at 1 and runs through the whole dictionary, which leaves 0 free to mean no
    // target.
    uint32_t prochainSens = 1, prochaineTraduction = 1;
    for (EntreeDictd const *entree : fraEng.lecture->Articles()) {
        ArticleFD const a = LisArticleFD(fraEng.index, *entree, fraEng.lecture->Article(*entree));
        ++r.nbArticlesFr;
        if (a.motif) {
            ++r.nbMotifs;
            continue;
        }
        std::optional<std::vector<Categorie>> const categories = CategoriesFD(a.pos);
        if (!categories)
            throw ErreurConversion(fraEng.index, entree->ligne, "an unknown part of speech: \"" + a.pos + "\"");
        std::vector<lexique::Lexique::Entree> entrees = francais.Entrees(a.vedette);
        if (!categories->empty())
            std::erase_if(entrees, [&](auto const &e) {
                return std::find(categories->begin(), categories->end(), e.categorie) == categories->end();
            });
        // Also counts a headword that the lexicon has, but in none of the categories the article
        // names.
        if (entrees.empty()) {
            ++r.nbVedettesAbsentesFr;
            continue;
        }
        // Each remaining entry gets its own copy of the senses, with new numbers: two entries and
        // three senses make six sense lines, and their translations are counted twice.
        for (lexique::Lexique::Entree const &e : entrees) {
            std::vector<SensFrFD> &sens = sensParEntree[e.numero];
            std::vector<uint32_t> &precompilees = precompileesFr[e.numero];
            for (std::vector<std::string> const &traductions : a.sens) {
                // An entry holds at most 255 senses over all its articles; the rest of this
                // article's senses are dropped for it, without a fault.
                if (sens.size() >= 255)
                    break;
                SensFrFD s{prochainSens++, {}};
                for (std::string const &t : traductions) {
                    uint32_t const cible = anglais.Entree(t, PrefereesFD(e.categorie));
                    // A number is used even when the English word is missing: the record is still
                    // written with its text and target 0, and the sense refers to it.
                    uint32_t const numero = prochaineTraduction++;
                    s.traductions.push_back(numero);
                    ++r.nbTraductions;
                    if (cible == 0)
                        ++r.nbTraductionsSansMot;
                    r.traductionsFrEn.Ligne({"T", Nombre(numero), "0", Nombre(cible), "0", "0", "0", "", "", "", "",
                                             "", "", "", "", t, "", "", ""});
                    // Keeps each target once, at its first place, so the order of the article's
                    // translations survives.
                    if (cible != 0 && std::find(precompilees.begin(), precompilees.end(), cible) == precompilees.end())
                        precompilees.push_back(cible);
                }
                // Written before s is moved into the list, after which its translation numbers
                // could no longer be read here.
                r.sensFr.Ligne({Nombre(s.id), "", "", "", "", "", ListeNombres(s.traductions), "", "0"});
                ++r.nbSensFr;
                sens.push_back(std::move(s));
            }
        }
    }
    for (auto const &[entree, sens] : sensParEntree) {
        std::string paires;
        for (std::size_t k = 0; k < sens.size(); ++k)
            paires += (k ? "," : "") + std::to_string(k + 1) + ":" + std::to_string(sens[k].id);
        r.motsSensFr.Ligne({Nombre(entree), paires});
    }
    for (auto const &[entree, cibles] : precompileesFr)
        for (uint32_t cible : cibles) {
            r.traductionsFrEn.Ligne({"P", Nombre(entree), Nombre(cible), "0"});
            ++r.nbPrecompileesFr;
        }

    // English to French: the precompiled translations only.
    std::map<uint32_t, std::vector<uint32_t>> precompileesEn;
    for (EntreeDictd const *entree : engFra.lecture->Articles()) {
        ArticleFD const a = LisArticleFD(engFra.index, *entree, engFra.lecture->Article(*entree));
        ++r.nbArticlesEn;
        if (a.motif) {
            ++r.nbMotifs;
            continue;
        }
        // No filter by part of speech here: the English entries are all kept, and categories are
        // compared pair by pair below.
        std::vector<lexique::Lexique::Entree> const entrees = anglais.Entrees(a.vedette);
        if (entrees.empty()) {
            ++r.nbVedettesAbsentesEn;
            continue;
        }
        for (std::vector<std::string> const &traductions : a.sens)
            for (std::string const &t : traductions) {
                bool trouvee = false;
                // Each French entry of the translation is tried against each English entry of the
                // headword. If "run" has a noun and a verb entry, a French verb is attached to the
                // verb entry alone.
                for (lexique::Lexique::Entree const &cible : francais.Entrees(LemmeFrancaisFD(t)))
                    for (lexique::Lexique::Entree const &source : entrees)
                        if (FamilleFD(source.categorie) == FamilleFD(cible.categorie)) {
                            std::vector<uint32_t> &liste = precompileesEn[source.numero];
                            // Two translations may lead to the same French entry, which is listed
                            // once.
                            if (std::find(liste.begin(), liste.end(), cible.numero) == liste.end())
                                liste.push_back(cible.numero);
                            trouvee = true;
                        }
                // Counts a translation once, whether the French lexicon lacks it or has it only in
                // other categories.
                if (!trouvee)
                    ++r.nbTraductionsEnSansEntree;
            }
    }
    for (auto const &[entree, cibles] : precompileesEn)
        for (uint32_t cible : cibles) {
            r.traductionsEnFr.Ligne({"P", Nombre(entree), Nombre(cible), "0"});
            ++r.nbPrecompileesEn;
        }
    return r;
}

} // namespace sources
