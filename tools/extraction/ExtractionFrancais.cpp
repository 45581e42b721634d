/*
 * Turns the forms generated from each dictionary entry into readings: a form with its lemma,
 * category and features. For one entry, a first pass looks for the masculine singular past
 * participle; a second decodes the fields of each form into an Analyse and appends a reading per
 * combination of category, tense and person. The decoding helpers return an empty string or false
 * for a value they do not know, so that the next kind can be tried. Readings come out in entry
 * order and may repeat; the program that writes them sorts them and drops duplicates.
 */
#include "tools/extraction/ExtractionFrancais.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

using nbk::affixes::DictionnaireHunspell;
using nbk::affixes::EntreeDictionnaire;
using nbk::affixes::FormeEngendree;
using nbk::affixes::RegleAffixe;

namespace quorvel::extraction {

namespace {

// Plurals listed as entries of their own, without "st:", and two elided words.
std::unordered_map<std::string_view, std::string_view> const kPlurielsIrreguliers = {
    {"yeux", "œil"},       {"cieux", "ciel"},       {"aïeux", "aïeul"},
    {"messieurs", "monsieur"}, {"mesdames", "madame"}, {"mesdemoiselles", "mademoiselle"},
    {"bonshommes", "bonhomme"},
    // Elided words the dictionary lists without their full form.
    {"s'", "si"}, {"presqu'", "presque"},
};

bool Commence(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The dictionary's part-of-speech values and our categories.
std::string_view Categorie(std::string_view po)
{
    if (po == "nom")
        return "nom";
    if (po == "adj" || po == "loc.adj")
        return "adj";
    if (po == "npr" || po == "patr" || po == "prn" || po == "loc.patr")
        return "nompr";
    if (Commence(po, "v0") || Commence(po, "v1") || Commence(po, "v2") || Commence(po, "v3") || po == "loc.verb")
        return "verbe";
    // "proadv" has to be matched before the test on the prefix "pro" below, which would make it a
    // pronoun.
    if (po == "adv" || po == "loc.adv" || po == "negadv" || po == "advint" || po == "proadv")
        return "adv";
    if (po == "prep" || po == "loc.prep" || po == "prepv" || po == "loc.prepv")
        return "prep";
    if (po == "det" || Commence(po, "det"))
        return "det";
    if (Commence(po, "pro") || po == "properobj" || po == "propersuj")
        return "pron";
    if (po == "cj" || po == "cjsub" || po == "cjco" || po == "loc.cj" || po == "loc.cjsub")
        return "conj";
    if (po == "interj" || po == "loc.interj")
        return "interj";
    if (po == "nb" || po == "nbro")
        return "num";
    if (po == "titr" || po == "sign" || po == "ponc" || po == "div")
        return "abrev";
    if (po == "pfx" || po == "sfx")
        return "autre";
    // Empty means no category of ours; Analyse_ then ignores the field.
    return {};
}

// Maps the dictionary's tense codes to the tokens of kTraits, empty if `po` is no tense. The views
// point at string literals, so they stay valid after the call.
std::string_view Temps(std::string_view po)
{
    static std::unordered_map<std::string_view, std::string_view> const t = {
        {"infi", "inf"}, {"ppre", "ppr"}, {"ppas", "ppa"}, {"ipre", "ipre"}, {"iimp", "iimp"}, {"ipsi", "ipsi"},
        {"ifut", "ifut"}, {"cond", "cpre"}, {"spre", "spre"}, {"simp", "simp"}, {"impe", "impe"}};
    auto const i = t.find(po);
    return i == t.end() ? std::string_view() : i->second;
}

// "1sg" → {"1", "sg"}; "3pl!" as "3pl".
bool Personne(std::string_view po, std::string &p, std::string &n)
{
    if (!po.empty() && po.back() == '!')
        po.remove_suffix(1);
    // "1pe" passes this test but fails the next one, which lets Analyse_ read it as a pronoun's
    // person. `p` and `n` are written only on success.
    if (po.size() != 3 || (po[0] < '1' || po[0] > '3'))
        return false;
    if (po.substr(1) != "sg" && po.substr(1) != "pl")
        return false;
    p = std::string(1, po[0]);
    n = std::string(po.substr(1));
    return true;
}

std::string Genre(std::string_view is)
{
    if (is == "mas")
        return "m";
    if (is == "fem")
        return "f";
    if (is == "epi")
        return "epi";
    if (is == "sg" || is == "pl" || is == "inv")
        return std::string(is);
    return {};
}

std::string ApostropheDroite(std::string const &s)
{
    std::string_view const courbe = "’";
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // The typographic apostrophe takes several bytes in UTF-8, so it is compared and skipped
        // as a whole; other bytes are copied one by one, which keeps accented letters intact.
        if (std::string_view(s).substr(i, courbe.size()) == courbe) {
            r += '\'';
            i += courbe.size();
        } else {
            r += s[i++];
        }
    }
    return r;
}

bool EstElision(RegleAffixe const *p)
{
    if (!p)
        return false;
    if (!p->ajoute.empty() && (p->ajoute.back() == U'\'' || p->ajoute.back() == U'’'))
        return true;
    // A prefix rule with a "dp:" field is treated as an elision too, whatever text it adds.
    return std::any_of(p->champs.begin(), p->champs.end(), [](auto const &c) { return Commence(c, "dp:"); });
}

// The decoded fields of one form. Tenses and persons are separate lists because the fields do not
// say which belong together: the reader combines each personal tense with each person.
// `genreNombre` mixes gender and number tokens in field order, and `verbe` is also set for an
// auxiliary.
struct Analyse {
    std::set<std::string> categories;
    std::vector<std::string> temps;
    std::vector<std::pair<std::string, std::string>> personnes;
    bool inversion = false;  // "parlè-je", "aimé-je", "eussé-je": a first person before an inverted "je"
    std::vector<std::string> genreNombre;
    std::string personnePronom;
    std::string st;
    bool erreur = false;
    bool verbe = false, auxiliaire = false;
};

Analyse Analyse_(std::vector<std::string> const &champs)
{
    Analyse a;
    for (auto const &c : champs) {
        std::string_view v = c;
        if (Commence(v, "po:")) {
            v.remove_prefix(3);
            std::string p, n;
            if (v == "err") {
                a.erreur = true;
            } else if (v == "1isg" || v == "1jsg") {
                a.inversion = true;
            } else if (Personne(v, p, n)) {
                a.personnes.emplace_back(p, n);
            } else if (!Temps(v).empty()) {
                a.temps.emplace_back(Temps(v));
            } else if (v == "1pe" || v == "2pe" || v == "3pe") {
                a.personnePronom = std::string(1, v[0]);
            } else if (v == "epi" || v == "sg") {
                a.genreNombre.push_back(Genre(v));
            } else if (!Categorie(v).empty()) {
                a.categories.emplace(Categorie(v));
                if (Categorie(v) == "verbe")
                    a.verbe = true;
                // Codes in "v0" are in the category "verbe" as well, so an auxiliary sets both
                // flags.
                if (Commence(v, "v0"))
                    a.auxiliaire = true;
            }
        } else if (Commence(v, "is:")) {
            std::string const g = Genre(v.substr(3));
            if (!g.empty())
                a.genreNombre.push_back(g);
        } else if (Commence(v, "st:")) {
            // With several "st:" fields the last one wins.
            a.st = std::string(v.substr(3));
        }
    }
    return a;
}

} // namespace

// Appends to `sortie` without clearing it, so one vector can collect the readings of many entries.
void LecturesFrancaisesEntree(EntreeDictionnaire const &e, std::vector<FormeEngendree> const &formes,
                              std::vector<Lecture> &sortie)
{
    std::string const racine = DictionnaireHunspell::EnUtf8(e.mot);
    // The masculine singular participle, lemma of the participle's adjective reading.
    std::string participe;
    for (auto const &f : formes) {
        // A prefixed form would give the participle of another word.
        if (f.prefixe)
            continue;
        auto const a = Analyse_(f.Champs());
        bool const ppa = std::find(a.temps.begin(), a.temps.end(), "ppa") != a.temps.end();
        // "epi" counts as masculine here and "inv" as singular below, so a participle with a
        // single spelling for both still qualifies. The first form that meets all three conditions
        // is kept.
        bool const ms = std::find(a.genreNombre.begin(), a.genreNombre.end(), "m") != a.genreNombre.end() ||
                        std::find(a.genreNombre.begin(), a.genreNombre.end(), "epi") != a.genreNombre.end();
        bool const sg = std::find(a.genreNombre.begin(), a.genreNombre.end(), "sg") != a.genreNombre.end() ||
                        std::find(a.genreNombre.begin(), a.genreNombre.end(), "inv") != a.genreNombre.end();
        if (ppa && ms && sg) {
            participe = f.forme;
            break;
        }
    }

    for (auto const &f : formes) {
        if (EstElision(f.prefixe))
            continue;
        auto const a = Analyse_(f.Champs());
        if (a.erreur)
            continue;
        // The lemma is settled in rising priority: the entry, the entry with the prefix rule
        // applied, then "st:", which replaces both.
        std::string lemme = racine;
        if (f.prefixe)
            lemme = DictionnaireHunspell::EnUtf8(DictionnaireHunspell::AppliqueRegle(*f.prefixe, e.mot));
        if (!a.st.empty())
            lemme = a.st;
        // The dictionary writes some lemmas with the typographic apostrophe.
        lemme = ApostropheDroite(lemme);
        auto const irr = kPlurielsIrreguliers.find(f.forme);
        // The table applies only while the lemma is still the form itself; a lemma already given
        // by "st:" or by a different entry is kept.
        if (irr != kPlurielsIrreguliers.end() && lemme == f.forme)
            lemme = std::string(irr->second);

        // Features may be passed in any order, since OrdonneTraits sorts them.
        auto ajoute = [&](std::string const &cat, std::string const &lem, std::vector<std::string> traits) {
            sortie.push_back(Lecture{f.forme, lem, cat, OrdonneTraits(std::move(traits)), "*"});
        };

        std::set<std::string> cats = a.categories;
        // Without a category the form still gets one reading; its tenses and persons, used only
        // for verbs, are dropped.
        if (cats.empty())
            cats.insert("autre");
        // The set gives one pass per distinct category. A form that is both "verbe" and "adj" gets
        // verb readings with the infinitive as lemma, and an adjective reading with the
        // participle: "aimées" has "aimer" for the first and "aimé" for the second. If no
        // participle was found, the adjective keeps the verb's lemma.
        for (auto const &cat : cats) {
            if (cat == "verbe") {
                // An auxiliary gets each of its readings twice, as "verbe" and as "aux".
                std::vector<std::string> const verbales = a.auxiliaire ? std::vector<std::string>{"verbe", "aux"}
                                                                      : std::vector<std::string>{"verbe"};
                for (auto const &cv : verbales) {
                    if (a.temps.empty() && !a.inversion) {
                        ajoute(cv, lemme, {});
                        continue;
                    }
                    // "parlè" (po:ipre po:1isg), "eussé" (po:simp po:1isg): the
                    // tense is only that of the first person before an inverted
                    // "je", which has its own feature, so that the form alone is
                    // no word. A participle of the same spelling ("aimé", po:ppas
                    // po:1jsg) stays one; "aimé-je" is then an inverted present.
                    std::string tempsInverse = "ipre";
                    for (auto const &t : a.temps) {
                        // Participles and the infinitive take no person, even when the form also
                        // carries person fields for another tense.
                        bool const personnel = t != "ppa" && t != "ppr" && t != "inf";
                        // With an ordinary person present, the personal tenses keep their normal
                        // readings and the inverted one stays "ipre". Otherwise the tense is only
                        // remembered: "eussé" gives no plain "simp" reading, just "simp 1 sg
                        // invje".
                        if (a.inversion && a.personnes.empty() && personnel) {
                            tempsInverse = t;
                            continue;
                        }
                        if (a.personnes.empty() || !personnel) {
                            std::vector<std::string> tr{t};
                            // Gender and number agree with the past participle alone; the other
                            // tenses ignore them.
                            if (t == "ppa")
                                tr.insert(tr.end(), a.genreNombre.begin(), a.genreNombre.end());
                            ajoute(cv, lemme, tr);
                            continue;
                        }
                        // Tenses ipre and spre with persons 1sg and 3sg give four readings: "ipre
                        // 1 sg", "ipre 3 sg", "spre 1 sg" and "spre 3 sg".
                        for (auto const &[p, n] : a.personnes)
                            ajoute(cv, lemme, {t, p, n});
                    }
                    // Added once, after the loop, because `tempsInverse` is known only when all
                    // tenses have been seen; with several personal tenses the last one is used.
                    if (a.inversion)
                        ajoute(cv, lemme, {tempsInverse, "1", "sg", "invje"});
                }
            } else if (cat == "adj" && a.verbe) {
                // A participle used as an adjective.
                ajoute(cat, participe.empty() ? lemme : participe, a.genreNombre);
            } else {
                std::vector<std::string> tr = a.genreNombre;
                // The person of "1pe", "2pe" or "3pe" matters only for a pronoun; on another
                // category it is dropped.
                if (cat == "pron" && !a.personnePronom.empty())
                    tr.push_back(a.personnePronom);
                ajoute(cat, lemme, tr);
            }
        }
    }
}

std::vector<Lecture> LecturesFrancaises(DictionnaireHunspell const &d)
{
    std::vector<Lecture> sortie;
    d.PourChaqueEntree([&](EntreeDictionnaire const &e, std::vector<FormeEngendree> const &formes) {
        LecturesFrancaisesEntree(e, formes, sortie);
    });
    return sortie;
}

} // namespace quorvel::extraction
