#include "modules/common/analyse/Dialogues.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "modules/common/analyse/MotsSegment.h"

namespace analyseur {

namespace {

using Jetons = std::vector<std::u16string_view>;

bool EstBlanc(std::u16string_view t)
{
    return std::all_of(t.begin(), t.end(), [](char16_t c) { return UniCaractere::EstBlanc(c); });
}

bool EstSigne(std::u16string_view t, char16_t c) { return t.size() == 1 && t[0] == c; }

bool EstTiretDialogue(std::u16string_view t)
{
    return t.size() == 1 && (t[0] == u'\u2014' || t[0] == u'\u2015' || t[0] == u'\u2013');
}

bool EstOuvrant(char16_t c) { return c == u'\u00AB' || c == u'\u201C' || c == u'\u201E'; }
bool EstFermant(char16_t c) { return c == u'\u00BB' || c == u'\u201D'; }

// The units a zone starts or ends at: a line's dash, a quotation mark.
bool SigneDeDialogue(char16_t c)
{
    return c == u'"' || EstOuvrant(c) || EstFermant(c) || c == u'\u2014' || c == u'\u2015' || c == u'\u2013';
}

bool EstFinale(char16_t c) { return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026'; }

// ".", "?!", "...", "…"
bool EstPonctuationFinale(std::u16string_view t)
{
    return !t.empty() && std::all_of(t.begin(), t.end(), EstFinale);
}

bool EstMot(std::u16string_view t) { return !t.empty() && UniCaractere::EstLettre(t.front()); }

std::u16string EnMinuscules(std::u16string_view t)
{
    std::u16string m;
    m.reserve(t.size());
    for (char16_t c : t)
        m.push_back(UniCaractere::Minuscule(c));
    return m;
}

bool EstPronom(std::u16string_view mot)
{
    static constexpr std::u16string_view kPronoms[] = {
        u"il", u"elle", u"ils", u"elles", u"on", u"je", u"tu", u"nous", u"vous", u"he",
        u"she", u"they", u"i", u"we", u"you", u"it", u"lui", u"moi", u"toi"};
    std::u16string const m = EnMinuscules(mot);
    return std::find(std::begin(kPronoms), std::end(kPronoms), m) != std::end(kPronoms);
}

// The pair of marks at a and b (b after a), or a run that starts or ends
// outside the sentence (ouverte), reads as speech.
bool EstParole(Jetons const &jetons, int32_t a, int32_t b, bool ouverte)
{
    int32_t nbMots = 0;
    bool ponctuee = false;
    for (int32_t i = a + 1; i < b; ++i) {
        nbMots += EstMot(jetons[static_cast<std::size_t>(i)]) ? 1 : 0;
        ponctuee = ponctuee || EstPonctuationFinale(jetons[static_cast<std::size_t>(i)]);
    }
    if (nbMots == 0)
        return false;
    if (ouverte || ponctuee)
        return true;
    auto const significatif = [&jetons](int32_t i, int32_t pas) {
        while (i >= 0 && i < static_cast<int32_t>(jetons.size()) && EstBlanc(jetons[static_cast<std::size_t>(i)]))
            i += pas;
        return i;
    };
    // “Hello,” she said.
    int32_t const avantFermant = significatif(b - 1, -1);
    if (avantFermant > a && EstSigne(jetons[static_cast<std::size_t>(avantFermant)], u','))
        return true;
    // Il répondit : « Demain. »
    int32_t avant = significatif(a - 1, -1);
    if (avant >= 0 && EstSigne(jetons[static_cast<std::size_t>(avant)], u':'))
        return true;
    // She whispered “now”; il murmura « adieu ».
    while (avant >= 0 && EstSigne(jetons[static_cast<std::size_t>(avant)], u','))
        avant = significatif(avant - 1, -1);
    if (avant >= 0 && EstVerbeDeParole(jetons[static_cast<std::size_t>(avant)]))
        return true;
    // « Je viens », dit-il; “Now” she said.
    int32_t apres = significatif(b + 1, 1);
    while (apres < static_cast<int32_t>(jetons.size()) && EstSigne(jetons[static_cast<std::size_t>(apres)], u','))
        apres = significatif(apres + 1, 1);
    if (apres >= static_cast<int32_t>(jetons.size()) || !EstMot(jetons[static_cast<std::size_t>(apres)]))
        return false;
    if (EstVerbeDeParole(jetons[static_cast<std::size_t>(apres)]))
        return true;
    if (!EstPronom(jetons[static_cast<std::size_t>(apres)]))
        return false;
    int32_t const second = significatif(apres + 1, 1);
    return second < static_cast<int32_t>(jetons.size()) && EstVerbeDeParole(jetons[static_cast<std::size_t>(second)]);
}

} // namespace

bool EstSigneDeDialogue(char16_t c)
{
    return SigneDeDialogue(c);
}

bool EstVerbeDeParole(std::u16string_view mot)
{
    // The forms a narrative uses around speech: past, present and imperfect
    // in the third person, and the English past.
    static constexpr std::u16string_view kVerbes[] = {
        // French
        u"dit", u"dis", u"disait", u"dirent", u"disaient", u"répondit", u"répond", u"répondait", u"répondirent",
        u"demanda", u"demande", u"demandait", u"écria", u"écrie", u"exclama", u"exclame", u"cria", u"crie",
        u"criait", u"murmura", u"murmure", u"murmurait", u"ajouta", u"ajoute", u"ajoutait", u"lança", u"lance",
        u"souffla", u"souffle", u"soupira", u"soupire", u"reprit", u"reprend", u"poursuivit", u"poursuit",
        u"continua", u"continue", u"expliqua", u"explique", u"déclara", u"déclare", u"affirma", u"affirme",
        u"annonça", u"annonce", u"chuchota", u"chuchote", u"hurla", u"hurle", u"protesta", u"proteste",
        u"insista", u"insiste", u"interrogea", u"rétorqua", u"rétorque", u"répliqua", u"réplique", u"fit",
        u"conclut", u"précisa", u"précise", u"promit", u"promet", u"balbutia", u"grommela",
        // English
        u"said", u"says", u"asked", u"asks", u"replied", u"replies", u"answered", u"shouted", u"cried",
        u"whispered", u"added", u"exclaimed", u"muttered", u"yelled", u"screamed", u"sighed", u"murmured",
        u"repeated", u"insisted", u"explained", u"continued", u"told", u"declared"};
    std::u16string m = EnMinuscules(mot);
    // "dit-il", "s'écria", "s’exclama": the verb alone.
    if (std::size_t const tiret = m.find(u'-'); tiret != std::u16string::npos && tiret > 0)
        m.resize(tiret);
    if (m.size() > 2 && m[0] == u's' && (m[1] == u'\'' || m[1] == u'\u2019'))
        m.erase(0, 2);
    return std::find(std::begin(kVerbes), std::end(kVerbes), m) != std::end(kVerbes);
}

ZonesDialogue TrouveZonesDialogue(std::vector<std::u16string_view> const &jetons)
{
    ZonesDialogue zones;
    auto const n = static_cast<int32_t>(jetons.size());
    int32_t premier = 0;
    while (premier < n && EstBlanc(jetons[static_cast<std::size_t>(premier)]))
        ++premier;
    int32_t dernier = n - 1;
    while (dernier > premier && EstBlanc(jetons[static_cast<std::size_t>(dernier)]))
        --dernier;
    if (premier >= n)
        return zones;

    // A line of dialogue is speech from its dash to its end.
    if (dernier > premier && EstTiretDialogue(jetons[static_cast<std::size_t>(premier)])) {
        std::u16string_view const fin = jetons[static_cast<std::size_t>(dernier)];
        char16_t const c = fin.back();
        if (EstFinale(c) || EstFermant(c) || c == u'"') {
            zones.emplace_back(premier, dernier);
            return zones;
        }
    }

    // Quotation marks, the outermost pairs only; a straight mark closes the
    // straight mark it follows, or else opens.
    std::vector<char16_t> pile;
    int32_t debut = -1;
    // The marks at a and b (either may lie outside the sentence) around the
    // zone [premierZone, dernierZone].
    auto const ajoute = [&](int32_t a, int32_t b, bool ouverte, int32_t premierZone, int32_t dernierZone) {
        if (b > a && dernierZone >= premierZone && EstParole(jetons, a, b, ouverte))
            zones.emplace_back(premierZone, dernierZone);
    };
    for (int32_t i = premier; i <= dernier; ++i) {
        std::u16string_view const t = jetons[static_cast<std::size_t>(i)];
        if (t.size() != 1)
            continue;
        char16_t const c = t[0];
        bool const ouvre = EstOuvrant(c) || (c == u'"' && (pile.empty() || pile.back() != u'"'));
        bool const ferme = EstFermant(c) || (c == u'"' && !ouvre);
        if (ouvre) {
            if (pile.empty())
                debut = i;
            pile.push_back(c);
        } else if (ferme) {
            if (pile.empty()) {
                // The end of a passage opened in an earlier sentence.
                ajoute(premier - 1, i, true, premier, i);
                continue;
            }
            pile.pop_back();
            if (pile.empty())
                ajoute(debut, i, false, debut, i);
        }
    }
    // A passage that goes on into the next sentence.
    if (!pile.empty())
        ajoute(debut, dernier + 1, true, debut, dernier);
    return zones;
}

ZonesDialogue TrouveZonesDialogue(PhraseImpl const &phrase)
{
    std::u16string_view const texte = phrase.DonneTexteOrigAnalyse().Prete();
    // Every zone starts at a dash or a quotation mark, which is a token of the
    // text: most sentences have none, and no zone.
    if (!ContientSigne(texte, SigneDeDialogue))
        return {};
    int32_t const n = phrase.NbJetons();
    std::vector<std::u16string_view> jetons;
    jetons.reserve(static_cast<std::size_t>(std::max(n, 0)));
    std::span<JetonPhrase const> const records = phrase.PreteJetons();
    for (int32_t j = 0; j < n; ++j) {
        auto const [pos, lg] = LisPlaceJeton(phrase, records, j);
        // Positions past what a token record holds are no longer exact: those
        // tokens read as blanks.
        bool const sature =
            phrase.PositionsSaturees() && pos + 1 >= static_cast<std::size_t>(PhraseImpl::kPositionMax);
        if (sature || pos >= texte.size())
            jetons.emplace_back();
        else
            jetons.push_back(texte.substr(pos, std::min(lg, texte.size() - pos)));
    }
    return TrouveZonesDialogue(jetons);
}

} // namespace analyseur
