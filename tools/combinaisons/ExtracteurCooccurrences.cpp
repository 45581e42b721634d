#include "tools/combinaisons/ExtracteurCooccurrences.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/text/DecoupagePhrases.h"
#include "libparlance/text/ElisionMots.h"
#include "modules/common/lexique/NumerosMots.h"

namespace cooccurrences {

namespace {

constexpr std::size_t kNbLecturesFormesGardees = 500'000;

bool EstBlancCooc(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0' || c == u'\u202F' ||
           c == u'\u2009' || c == u'\f' || c == u'\v';
}

bool EstLettreCooc(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'\u00C0' && c <= u'\u024F' && c != u'\u00D7' &&
                                                                    c != u'\u00F7');
}

bool EstMajusculeCooc(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'\u00C0' && c <= u'\u00DE' && c != u'\u00D7');
}

std::u16string MinusculesCooc(std::u16string_view mot)
{
    std::u16string m(mot);
    for (char16_t &c : m)
        if (EstMajusculeCooc(c))
            c = char16_t(c + 0x20);
    return m;
}

// Control characters other than blanks mark binary or damaged text.
bool LigneBinaireCooc(std::u16string_view ligne)
{
    for (char16_t c : ligne)
        if ((c < 0x20 && c != u'\t') || c == u'\uFFFD' || c == u'\uFFFE' || c == u'\uFFFF')
            return true;
    return false;
}

std::optional<CategCooc> CategDeCooc(lexique::Categorie c)
{
    switch (c) {
    case lexique::Categorie::Nom:
        return CategCooc::Nom;
    case lexique::Categorie::NomPropre:
        return CategCooc::NomPropre;
    case lexique::Categorie::Adjectif:
        return CategCooc::Adjectif;
    case lexique::Categorie::Verbe:
        return CategCooc::Verbe;
    case lexique::Categorie::Adverbe:
        return CategCooc::Adverbe;
    default:
        return std::nullopt;
    }
}

std::u16string ApostropheDroiteCooc(std::u16string texte)
{
    std::replace(texte.begin(), texte.end(), u'\u2019', u'\'');
    return texte;
}

double LogDiceCooc(uint64_t fxy, uint64_t fx, uint64_t fy)
{
    if (fxy == 0 || fx + fy == 0)
        return 0.0;
    return 14.0 + std::log2(2.0 * double(fxy) / double(fx + fy));
}

std::string Utf8Cooc(std::u16string_view texte)
{
    std::string s;
    for (size_t i = 0; i < texte.size(); ++i) {
        uint32_t c = texte[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < texte.size() && texte[i + 1] >= 0xDC00 && texte[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (texte[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
        if (c < 0x80) {
            s += char(c);
        } else if (c < 0x800) {
            s += char(0xC0 | (c >> 6));
            s += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += char(0xE0 | (c >> 12));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        } else {
            s += char(0xF0 | (c >> 18));
            s += char(0x80 | ((c >> 12) & 0x3F));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        }
    }
    return s;
}

std::string LemmeTexteCooc(LemmeCooc const &l)
{
    return std::to_string(int(l.categ)) + "\t" + std::to_string(l.noMot) + "\t" + Utf8Cooc(l.texte);
}

} // namespace

bool PaireCooc::operator<(PaireCooc const &autre) const
{
    if (groupe != autre.groupe)
        return groupe < autre.groupe;
    if (!(base == autre.base))
        return base < autre.base;
    if (!(collocatif == autre.collocatif))
        return collocatif < autre.collocatif;
    return preposition < autre.preposition;
}

bool ExtracteurCooccurrences::ClePaire::operator<(ClePaire const &autre) const
{
    if (groupe != autre.groupe)
        return groupe < autre.groupe;
    if (!(base == autre.base))
        return base < autre.base;
    if (!(collocatif == autre.collocatif))
        return collocatif < autre.collocatif;
    return preposition < autre.preposition;
}

ExtracteurCooccurrences::ExtracteurCooccurrences(std::string langue_, lexique::Lexique const &lexique_,
                                                 ParametresCooc parametres_)
    : langue(std::move(langue_)), lexique(lexique_), parametres(parametres_)
{
    if (langue == "fr") {
        groupes = {"nom + adjectif",    "adjectif + nom",  "nom + préposition + nom", "verbe + nom objet",
                   "sujet + verbe",     "verbe + adverbe", "adverbe + adjectif"};
        prepositions = {u"de", u"d'", u"à", u"en", u"pour", u"sur", u"avec", u"par", u"dans", u"sans"};
    } else {
        groupes = {"adjective + noun", "noun + noun",     "verb + object", "noun + preposition + noun",
                   "verb + particle",  "adverb + adjective"};
        prepositions = {u"of", u"for", u"in"};
        particules = {u"up", u"down", u"out", u"off", u"on", u"over", u"away", u"back", u"in"};
    }
}

// ---- Sentences and words ----

void ExtracteurCooccurrences::Phrases(std::u16string_view texte, bool compte,
                                      std::function<void(std::u16string_view, std::vector<Lecture> &)> f)
{
    std::vector<Lecture> mots;
    // A paragraph runs to a blank line: the lines of HTML and roff text are cut
    // where the source happened to wrap them.
    std::u16string paragraphe;
    auto coupe = [&]() {
        int position = 0;
        int const longueur = int(paragraphe.size());
        nbk::ChaineN phrase;
        while (position < longueur) {
            int debut = 0;
            int16_t retours = 0;
            std::optional<int> blanc;
            int const avant = position;
            if (finphrase::DecoupePhraseSuivante(nullptr, paragraphe.data(), longueur, position, phrase, debut,
                                                 retours, false, blanc) <= 0)
                break;
            // The cutter hands the sentence with the blanks that follow it.
            std::u16string_view vue(phrase.PreteUniCString(), phrase.size());
            while (!vue.empty() && EstBlancCooc(vue.back()))
                vue.remove_suffix(1);
            LisMots(vue, mots);
            f(vue, mots);
            if (position <= avant)
                break;
        }
        paragraphe.clear();
    };
    size_t debutLigne = 0;
    while (debutLigne < texte.size()) {
        size_t finLigne = texte.find(u'\n', debutLigne);
        if (finLigne == std::u16string_view::npos)
            finLigne = texte.size();
        std::u16string_view ligne = texte.substr(debutLigne, finLigne - debutLigne);
        debutLigne = finLigne + 1;
        if (!ligne.empty() && ligne.back() == u'\r')
            ligne.remove_suffix(1);
        if (ligne.size() > parametres.ligneMax || LigneBinaireCooc(ligne)) {
            if (compte)
                ++lignesIgnorees;
            coupe();
            continue;
        }
        if (std::all_of(ligne.begin(), ligne.end(), EstBlancCooc)) {
            coupe();
            continue;
        }
        if (!paragraphe.empty())
            paragraphe += u' ';
        paragraphe += ligne;
        if (paragraphe.size() > parametres.ligneMax)
            coupe();
    }
    coupe();
}

void ExtracteurCooccurrences::LisMots(std::u16string_view phrase, std::vector<Lecture> &mots)
{
    mots.clear();
    std::vector<std::u16string_view> morceaux;
    chaineling::SepareEnMorceaux(phrase, true, morceaux);
    std::vector<lexique::Lexique::Lecture> lectures;
    for (std::u16string_view m : morceaux) {
        while (!m.empty() && EstBlancCooc(m.front()))
            m.remove_prefix(1);
        while (!m.empty() && EstBlancCooc(m.back()))
            m.remove_suffix(1);
        if (m.empty())
            continue;
        int32_t const debut = int32_t(m.data() - phrase.data());
        if (auto const connue = lecturesFormes.find(std::u16string(m)); connue != lecturesFormes.end()) {
            mots.push_back(connue->second);
            mots.back().debut = debut;
            continue;
        }
        Lecture l;
        l.forme = std::u16string(m);
        l.debut = debut;
        l.lettres = std::any_of(m.begin(), m.end(), EstLettreCooc);
        if (!l.lettres || m.size() > 64) {
            // Punctuation and numbers stand between words.
            l.outil = true;
            mots.push_back(std::move(l));
            continue;
        }
        lectures.clear();
        // The lexicon writes the straight apostrophe.
        std::u16string droite = l.forme;
        std::replace(droite.begin(), droite.end(), u'\u2019', u'\'');
        nbk::ChaineN const forme(droite);
        lexique.Lectures(forme, lectures, 0);
        if (lectures.empty())
            lexique.Lectures(forme, lectures, nbk::ChaineN::kMalgrayCasse);
        std::u16string const minuscules = MinusculesCooc(droite);
        for (lexique::Lexique::Lecture const &r : lectures) {
            switch (r.categorie) {
            case lexique::Categorie::Preposition:
                l.preposition = l.preposition || prepositions.count(minuscules) != 0;
                l.particule = l.particule || particules.count(minuscules) != 0;
                l.outil = true;
                break;
            case lexique::Categorie::Determinant:
                l.determinant = true;
                l.outil = true;
                break;
            case lexique::Categorie::Adverbe:
                l.particule = l.particule || particules.count(minuscules) != 0;
                break;
            case lexique::Categorie::Auxiliaire:
            case lexique::Categorie::Pronom:
            case lexique::Categorie::Conjonction:
                l.outil = true;
                break;
            default:
                break;
            }
            if (auto const c = CategDeCooc(r.categorie)) {
                LemmeCooc lemme{*c, lexique::NoMotDeLecture(r), r.lemme};
                if (std::find(l.contenus.begin(), l.contenus.end(), lemme) == l.contenus.end())
                    l.contenus.push_back(std::move(lemme));
            }
        }
        // A particle stands for its own lemma; a function word is not also a
        // content word, nor a particle a verb's object.
        if (l.particule)
            for (lexique::Lexique::Lecture const &r : lectures)
                if (r.categorie == lexique::Categorie::Adverbe || r.categorie == lexique::Categorie::Preposition) {
                    l.lemmeParticule = LemmeCooc{CategCooc::Adverbe, lexique::NoMotDeLecture(r), r.lemme};
                    break;
                }
        if (l.outil || l.particule)
            l.contenus.clear();
        // Bounded: a corpus of many distinct forms starts over rather than grow.
        if (lecturesFormes.size() >= kNbLecturesFormesGardees)
            lecturesFormes.clear();
        lecturesFormes.emplace(l.forme, l);
        mots.push_back(std::move(l));
    }
}

void ExtracteurCooccurrences::Motifs(std::vector<Lecture> const &mots, Rencontre const &rencontre) const
{
    auto de = [](Lecture const &l, CategCooc c) {
        std::vector<LemmeCooc const *> r;
        for (LemmeCooc const &x : l.contenus)
            if (x.categ == c)
                r.push_back(&x);
        return r;
    };
    auto paire = [&](int32_t groupe, Lecture const &a, CategCooc ca, Lecture const &b, CategCooc cb, bool baseA,
                     std::u16string const &prep = {}) {
        for (LemmeCooc const *x : de(a, ca))
            for (LemmeCooc const *y : de(b, cb)) {
                ClePaire cle{groupe, baseA ? *x : *y, baseA ? *y : *x, prep};
                rencontre(cle, baseA ? a : b, baseA ? b : a);
            }
    };
    size_t const n = mots.size();
    bool const fr = langue == "fr";
    for (size_t i = 0; i + 1 < n; ++i) {
        Lecture const &a = mots[i];
        Lecture const &b = mots[i + 1];
        Lecture const *c = i + 2 < n ? &mots[i + 2] : nullptr;
        if (fr) {
            paire(1, a, CategCooc::Nom, b, CategCooc::Adjectif, true);
            paire(2, a, CategCooc::Adjectif, b, CategCooc::Nom, false);
            if (c && b.preposition)
                paire(3, a, CategCooc::Nom, *c, CategCooc::Nom, true, ApostropheDroiteCooc(MinusculesCooc(b.forme)));
            paire(4, a, CategCooc::Verbe, b, CategCooc::Nom, true);
            if (c && b.determinant)
                paire(4, a, CategCooc::Verbe, *c, CategCooc::Nom, true);
            paire(5, a, CategCooc::Nom, b, CategCooc::Verbe, false);
            paire(6, a, CategCooc::Verbe, b, CategCooc::Adverbe, true);
            paire(7, a, CategCooc::Adverbe, b, CategCooc::Adjectif, false);
        } else {
            paire(1, a, CategCooc::Adjectif, b, CategCooc::Nom, false);
            paire(2, a, CategCooc::Nom, b, CategCooc::Nom, false);
            paire(3, a, CategCooc::Verbe, b, CategCooc::Nom, true);
            if (c && b.determinant)
                paire(3, a, CategCooc::Verbe, *c, CategCooc::Nom, true);
            if (c && b.preposition)
                paire(4, a, CategCooc::Nom, *c, CategCooc::Nom, true, MinusculesCooc(b.forme));
            if (b.particule)
                for (LemmeCooc const &v : a.contenus)
                    if (v.categ == CategCooc::Verbe) {
                        rencontre(ClePaire{5, v, b.lemmeParticule, {}}, a, b);
                    }
            paire(6, a, CategCooc::Adverbe, b, CategCooc::Adjectif, false);
        }
    }
}

bool ExtracteurCooccurrences::BienFormee(std::u16string_view phrase)
{
    if (phrase.empty() || !EstMajusculeCooc(phrase.front()))
        return false;
    char16_t const fin = phrase.back();
    if (fin != u'.' && fin != u'!' && fin != u'?')
        return false;
    // Markup, paths and commands are not prose.
    for (char16_t c : phrase)
        if (c == u'<' || c == u'>' || c == u'{' || c == u'}' || c == u'\\' || c == u'|' || c == u'$' || c == u'=')
            return false;
    return true;
}

// ---- Readings ----

void ExtracteurCooccurrences::CompteTexte(std::u16string_view texte)
{
    Phrases(texte, true, [this](std::u16string_view, std::vector<Lecture> &mots) {
        ++nbPhrases;
        for (Lecture const &l : mots)
            for (LemmeCooc const &x : l.contenus)
                ++frequences[x];
        Motifs(mots, [this](ClePaire const &cle, Lecture const &, Lecture const &) { ++comptes[cle]; });
    });
}

bool ExtracteurCooccurrences::AjouteEntreeDictionnaire(std::u16string_view entree)
{
    std::vector<Lecture> mots;
    LisMots(entree, mots);
    if (mots.size() < 2 || mots.size() > 3)
        return false;
    for (Lecture const &l : mots) {
        // Every word is in the lexicon; punctuation and numbers are not words.
        if (!l.lettres || (l.contenus.empty() && !l.outil && !l.particule))
            return false;
    }
    std::vector<ClePaire> cles;
    Motifs(mots, [&](ClePaire const &cle, Lecture const &a, Lecture const &b) {
        bool const couvre = (&a == &mots.front() && &b == &mots.back()) || (&b == &mots.front() && &a == &mots.back());
        // The headword names the lemmas themselves, not one of their forms.
        auto lemme = [](LemmeCooc const &l, Lecture const &x) {
            return l.texte == x.forme || MinusculesCooc(l.texte) == MinusculesCooc(ApostropheDroiteCooc(x.forme));
        };
        if (couvre && lemme(cle.base, a) && lemme(cle.collocatif, b) &&
            std::find_if(cles.begin(), cles.end(), [&](ClePaire const &c) {
                return !(c < cle) && !(cle < c);
            }) == cles.end())
            cles.push_back(cle);
    });
    if (cles.empty())
        return false;
    entreesDictionnaire.push_back(std::move(cles));
    return true;
}

void ExtracteurCooccurrences::Selectionne()
{
    paires.clear();
    retenues.clear();
    for (auto const &[cle, n] : comptes) {
        if (n < parametres.frequenceMin)
            continue;
        // A particle is counted only as one: its count is the pair's.
        uint64_t const fx = frequences[cle.base];
        uint64_t const fy = cle.groupe == 5 && langue == "en" ? n : frequences[cle.collocatif];
        double const score = LogDiceCooc(n, fx, fy);
        if (score < parametres.seuilLogDice)
            continue;
        PaireCooc p;
        p.groupe = cle.groupe;
        p.base = cle.base;
        p.collocatif = cle.collocatif;
        p.preposition = cle.preposition;
        p.frequence = n;
        p.logDice = score;
        retenues[cle] = paires.size();
        paires.push_back(std::move(p));
        plusGrandNo = std::max({plusGrandNo, cle.base.noMot, cle.collocatif.noMot});
    }
    if (!entreesDictionnaire.empty()) {
        // A headword the texts did not keep ranks below every pair they kept, with
        // a score the records can tell from none (a tenth).
        double plancher = paires.empty() ? std::max(parametres.seuilLogDice, 0.0) : paires.front().logDice;
        for (PaireCooc const &p : paires)
            plancher = std::min(plancher, p.logDice);
        plancher = std::max(plancher, 0.1);
        auto compte = [&](ClePaire const &cle) {
            auto const it = comptes.find(cle);
            return it == comptes.end() ? uint64_t(0) : it->second;
        };
        for (std::vector<ClePaire> const &cles : entreesDictionnaire) {
            ClePaire const *choisie = &cles.front();
            for (ClePaire const &c : cles)
                if (compte(c) > compte(*choisie) || (compte(c) == compte(*choisie) && c < *choisie))
                    choisie = &c;
            if (retenues.count(*choisie))
                continue;
            PaireCooc p;
            p.groupe = choisie->groupe;
            p.base = choisie->base;
            p.collocatif = choisie->collocatif;
            p.preposition = choisie->preposition;
            p.frequence = compte(*choisie);
            p.logDice = plancher;
            retenues[*choisie] = paires.size();
            paires.push_back(std::move(p));
            plusGrandNo = std::max({plusGrandNo, choisie->base.noMot, choisie->collocatif.noMot});
        }
        // The pairs stay in key order, whatever kept them.
        std::sort(paires.begin(), paires.end());
        retenues.clear();
        for (size_t i = 0; i < paires.size(); ++i)
            retenues[ClePaire{paires[i].groupe, paires[i].base, paires[i].collocatif, paires[i].preposition}] = i;
        entreesDictionnaire.clear();
    }
    for (PaireCooc const &p : paires) {
        voisins[p.base];
        voisins[p.collocatif];
    }
    comptes.clear();
}

void ExtracteurCooccurrences::CiteTexte(std::u16string_view texte, SourceCooc const &source)
{
    int32_t noSource = -1;
    auto numero = [&]() {
        if (noSource < 0) {
            auto const [it, nouveau] = indexSources.try_emplace(source.fichier, int32_t(sources.size()));
            if (nouveau)
                sources.push_back(source);
            noSource = it->second;
        }
        return noSource;
    };
    Phrases(texte, false, [&](std::u16string_view phrase, std::vector<Lecture> &mots) {
        size_t nbMots = 0;
        for (Lecture const &l : mots)
            if (l.lettres)
                ++nbMots;
        // The lexical field: the content words that share a sentence with a base.
        if (nbMots <= parametres.motsPhraseMax) {
            std::set<LemmeCooc> presents;
            for (Lecture const &l : mots)
                presents.insert(l.contenus.begin(), l.contenus.end());
            for (LemmeCooc const &b : presents) {
                auto const it = voisins.find(b);
                if (it == voisins.end())
                    continue;
                for (LemmeCooc const &autre : presents)
                    if (!(autre == b))
                        ++it->second[autre];
            }
        }
        if (nbMots < parametres.motsPhraseMin || nbMots > parametres.motsPhraseMax || !BienFormee(phrase))
            return;
        Motifs(mots, [&](ClePaire const &cle, Lecture const &a, Lecture const &b) {
            auto const it = retenues.find(cle);
            if (it == retenues.end())
                return;
            std::vector<CitationCooc> &citations = paires[it->second].citations;
            // The shortest first; among equals the first met.
            auto const place = std::upper_bound(citations.begin(), citations.end(), phrase.size(),
                                                [](size_t n, CitationCooc const &c) { return n < c.phrase.size(); });
            if (size_t(place - citations.begin()) >= parametres.citationsMax)
                return;
            if (std::any_of(citations.begin(), citations.end(),
                            [&](CitationCooc const &c) { return c.phrase == phrase; }))
                return;
            CitationCooc c;
            c.phrase = std::u16string(phrase);
            c.source = numero();
            c.debut1 = a.debut;
            c.longueur1 = int32_t(a.forme.size());
            c.debut2 = b.debut;
            c.longueur2 = int32_t(b.forme.size());
            citations.insert(place, std::move(c));
            if (citations.size() > parametres.citationsMax)
                citations.pop_back();
        });
    });
}

void ExtracteurCooccurrences::CalculeChamps()
{
    champs.clear();
    for (auto const &[base, autres] : voisins) {
        std::vector<ElementChampCooc> elements;
        for (auto const &[mot, n] : autres) {
            if (n < parametres.frequenceMin)
                continue;
            elements.push_back({mot, n, LogDiceCooc(n, frequences[base], frequences[mot])});
        }
        std::sort(elements.begin(), elements.end(), [](ElementChampCooc const &a, ElementChampCooc const &b) {
            if (a.logDice != b.logDice)
                return a.logDice > b.logDice;
            return a.mot < b.mot;
        });
        if (elements.size() > parametres.champMax)
            elements.resize(parametres.champMax);
        if (!elements.empty())
            champs[base] = std::move(elements);
    }
}

std::string ExtracteurCooccurrences::Texte() const
{
    std::string s;
    char nombre[32];
    for (size_t g = 0; g < groupes.size(); ++g)
        s += "G\t" + std::to_string(g + 1) + "\t" + groupes[g] + "\n";
    for (SourceCooc const &src : sources)
        s += "S\t" + src.paquet + "\t" + src.titre + "\t" + src.section + "\t" + src.fichier + "\n";
    for (PaireCooc const &p : paires) {
        std::snprintf(nombre, sizeof nombre, "%.3f", p.logDice);
        s += "P\t" + std::to_string(p.groupe) + "\t" + LemmeTexteCooc(p.base) + "\t" + LemmeTexteCooc(p.collocatif) +
             "\t" + Utf8Cooc(p.preposition) + "\t" + std::to_string(p.frequence) + "\t" + nombre + "\n";
        for (CitationCooc const &c : p.citations)
            s += "C\t" + std::to_string(c.source) + "\t" + std::to_string(c.debut1) + "\t" +
                 std::to_string(c.longueur1) + "\t" + std::to_string(c.debut2) + "\t" + std::to_string(c.longueur2) +
                 "\t" + Utf8Cooc(c.phrase) + "\n";
    }
    for (auto const &[base, elements] : champs) {
        s += "L\t" + LemmeTexteCooc(base) + "\n";
        for (ElementChampCooc const &e : elements) {
            std::snprintf(nombre, sizeof nombre, "%.3f", e.logDice);
            s += "E\t" + LemmeTexteCooc(e.mot) + "\t" + std::to_string(e.frequence) + "\t" + nombre + "\n";
        }
    }
    return s;
}

} // namespace cooccurrences
