#include "tools/merlaces/ModeleMerlaces.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "libcorekit/foundation/EnsembleHache.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"

namespace merlaces {

namespace {

constexpr char16_t kBord = u'_';
constexpr char16_t kApostrophe = u'\'';
constexpr char16_t kApostropheTypographique = u'\u2019';
constexpr std::size_t kLongueurMaxTexte = 127; // one VarElias byte

bool EstSeparateur(std::u16string_view t, std::size_t i)
{
    char16_t const c = t[i];
    if (c == kApostrophe)
        return false;
    if (UniCaractere::EstTDU(c) && i + 1 < t.size() && UniCaractere::EstLettre(t[i + 1]))
        return false;
    return UniCaractere::EstPonctuationOuBlanc(c) || UniCaractere::EstChiffre(c) || UniCaractere::EstSymbole(c);
}

char16_t EnMinuscule(char16_t c)
{
    return UniCaractere::EstMajuscule(c) ? UniCaractere::Minuscule(c) : c;
}

uint64_t Empaquette(std::u16string_view g)
{
    uint64_t cle = 0;
    for (std::size_t i = 0; i < kTailleNgramme; ++i)
        cle = (cle << 16) | (i < g.size() ? g[i] : 0u);
    return cle;
}

std::u16string Depaquette(uint64_t cle)
{
    std::u16string g;
    for (int decalage = 48; decalage >= 0; decalage -= 16)
        if (char16_t const c = char16_t(cle >> decalage))
            g.push_back(c);
    return g;
}

bool EstBlanc(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2009';
}

} // namespace

bool DecodeUTF8(std::string_view octets, std::u16string &sortie)
{
    std::size_t i = 0;
    while (i < octets.size()) {
        unsigned char const b = static_cast<unsigned char>(octets[i]);
        if (b < 0x80) {
            sortie.push_back(b);
            ++i;
            continue;
        }
        unsigned n;
        char32_t cp;
        char32_t minimum;
        if ((b & 0xE0) == 0xC0) {
            n = 1;
            cp = b & 0x1F;
            minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            n = 2;
            cp = b & 0x0F;
            minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            n = 3;
            cp = b & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (i + n >= octets.size())
            return false;
        for (unsigned k = 1; k <= n; ++k) {
            unsigned char const suite = static_cast<unsigned char>(octets[i + k]);
            if ((suite & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (suite & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if (cp >= 0x10000) {
            char32_t const v = cp - 0x10000;
            sortie.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            sortie.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            sortie.push_back(static_cast<char16_t>(cp));
        }
        i += n + 1;
    }
    return true;
}

void PourChaqueNgramme(std::u16string_view source, std::function<void(std::u16string_view)> const &f)
{
    if (source.empty())
        return;
    std::u16string t;
    t.reserve(source.size() + 1);
    for (char16_t c : source)
        t.push_back(UniCaractere::EstApostrophe(c) ? kApostrophe : c);
    t.push_back(kBord);
    std::u16string fenetre;
    bool dansMot = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (EstSeparateur(t, i)) {
            if (dansMot) {
                fenetre.push_back(kBord);
                f(fenetre);
                fenetre.clear();
                dansMot = false;
            }
            continue;
        }
        if (!dansMot) {
            fenetre.push_back(kBord);
            dansMot = true;
        }
        fenetre.push_back(EnMinuscule(t[i]));
        f(fenetre);
        if (fenetre.size() == kTailleNgramme)
            fenetre.erase(0, 1);
    }
}

std::u16string NettoiePhrase(std::u16string_view phrase)
{
    std::u16string resultat;
    std::size_t i = 0;
    while (i < phrase.size()) {
        while (i < phrase.size() && EstBlanc(phrase[i]))
            ++i;
        std::size_t const debut = i;
        bool chiffre = false;
        while (i < phrase.size() && !EstBlanc(phrase[i])) {
            chiffre = chiffre || UniCaractere::EstChiffre(phrase[i]);
            ++i;
        }
        if (i > debut && !chiffre) {
            if (!resultat.empty())
                resultat.push_back(u' ');
            resultat.append(phrase.substr(debut, i - debut));
        }
    }
    return resultat;
}

void CompteurNgrammes::AjouteTexte(unsigned langue, std::u16string_view texte)
{
    if (langue >= kNbLangues)
        throw std::out_of_range("model language outside 0 to 19");
    auto &n = ngrammes[langue];
    auto &c = contextes[langue];
    PourChaqueNgramme(texte, [&](std::u16string_view g) {
        // A zero unit cannot be packed; the sources never hold one.
        if (g.find(u'\0') != std::u16string_view::npos)
            return;
        ++n[Empaquette(g)];
        ++c[Empaquette(g.substr(0, g.size() - 1))];
    });
}

bool CompteurNgrammes::LangueEstVide(unsigned langue) const
{
    return langue >= kNbLangues || ngrammes[langue].empty();
}

std::vector<EntreeNgramme> CompteurNgrammes::Table(uint32_t compteMin) const
{
    std::vector<EntreeNgramme> table;
    for (unsigned l = 0; l < kNbLangues; ++l) {
        for (auto const &[cle, compte] : ngrammes[l]) {
            if (compte < compteMin)
                continue;
            std::u16string texte = Depaquette(cle);
            auto const contexte = contextes[l].find(Empaquette(std::u16string_view(texte).substr(0, texte.size() - 1)));
            // Every n-gram counted its context with it, so the context is there and
            // at least as frequent: the probability is at most 1.
            double const p = double(compte) / double(contexte->second);
            table.push_back({std::move(texte), uint16_t(l), float(std::min(0.0, std::log10(p))), compte});
        }
    }
    std::sort(table.begin(), table.end(), PrecedeDansTable);
    return table;
}

bool PrecedeDansTable(EntreeNgramme const &a, EntreeNgramme const &b)
{
    // std::u16string compares code unit by code unit, a prefix first.
    int const c = a.texte.compare(b.texte);
    return c != 0 ? c < 0 : a.langue < b.langue;
}

uint64_t DecalageTextes(std::vector<EntreeNgramme> const &entrees)
{
    uint64_t m = 0;
    for (auto const &e : entrees)
        m += nbk::SerialiseurVarElias::NbBitsRequis(e.texte.size());
    return nbk::SerialiseurVarElias::NbBitsRequis(entrees.size()) + nbk::SerialiseurVarElias::NbBitsRequis(m) + m;
}

void AligneTextes(std::vector<EntreeNgramme> &entrees)
{
    while (!entrees.empty() && DecalageTextes(entrees) % 2 != 0) {
        auto faible = entrees.begin();
        for (auto it = entrees.begin(); it != entrees.end(); ++it)
            if (it->compte <= faible->compte)
                faible = it;
        entrees.erase(faible);
    }
}

void EcrisTableNgrammes(nbk::FluxSortie &flux, std::vector<EntreeNgramme> const &entrees)
{
    uint64_t m = 0;
    for (std::size_t i = 0; i < entrees.size(); ++i) {
        EntreeNgramme const &e = entrees[i];
        if (e.texte.empty() || e.texte.size() > kLongueurMaxTexte)
            throw std::invalid_argument("n-gram text empty or too long");
        if (e.texte.find(u'\0') != std::u16string::npos)
            throw std::invalid_argument("n-gram text holding a zero code unit");
        if (e.langue >= kNbLangues)
            throw std::invalid_argument("model language outside 0 to 19");
        if (!(e.logProba <= 0.0f))
            throw std::invalid_argument("log probability above 0 or not a number");
        if (i > 0 && !PrecedeDansTable(entrees[i - 1], e))
            throw std::invalid_argument("n-grams out of order or repeated");
        m += nbk::SerialiseurVarElias::NbBitsRequis(e.texte.size());
    }
    nbk::SerialiseurVarElias::Ecris(flux, entrees.size());
    nbk::SerialiseurVarElias::Ecris(flux, m);
    for (auto const &e : entrees)
        nbk::SerialiseurVarElias::Ecris(flux, e.texte.size());
    for (auto const &e : entrees) {
        for (char16_t c : e.texte)
            nbk::Serialiseur<char16_t>::Ecris(flux, c);
        nbk::Serialiseur<char16_t>::Ecris(flux, u'\0');
    }
    for (auto const &e : entrees) {
        nbk::Serialiseur<unsigned short>::Ecris(flux, e.langue);
        nbk::Serialiseur<float>::Ecris(flux, e.logProba);
    }
}

std::vector<std::u16string> MotsPourFrequences(std::u16string_view phrase, bool francais)
{
    std::vector<std::u16string> mots;
    std::size_t const n = phrase.size();
    auto lettre = [&](std::size_t k) { return k < n && UniCaractere::EstLettre(phrase[k]); };
    std::size_t i = 0;
    while (i < n) {
        if (!lettre(i)) {
            ++i;
            continue;
        }
        std::u16string mot;
        while (i < n) {
            while (lettre(i))
                mot.push_back(EnMinuscule(phrase[i++]));
            if (francais && i < n && UniCaractere::EstApostrophe(phrase[i]) && lettre(i + 1)) {
                mot.push_back(kApostrophe);
                ++i;
                continue;
            }
            break;
        }
        mots.push_back(std::move(mot));
        if (!francais && i + 1 < n && UniCaractere::EstApostrophe(phrase[i]) && lettre(i + 1)) {
            std::u16string clitique(1, kApostrophe);
            ++i;
            while (lettre(i))
                clitique.push_back(EnMinuscule(phrase[i++]));
            mots.push_back(std::move(clitique));
        }
    }
    return mots;
}

std::vector<std::u16string> MotsFrequents(std::vector<std::u16string> const &phrases, bool francais, std::size_t nb,
                                          uint32_t compteMin)
{
    std::map<std::u16string, uint32_t> comptes;
    for (auto const &p : phrases)
        for (auto &m : MotsPourFrequences(p, francais))
            ++comptes[std::move(m)];
    std::vector<std::pair<std::u16string, uint32_t>> tries;
    for (auto const &[mot, compte] : comptes)
        if (compte >= compteMin)
            tries.emplace_back(mot, compte);
    std::stable_sort(tries.begin(), tries.end(), [](auto const &a, auto const &b) { return a.second > b.second; });
    if (tries.size() > nb)
        tries.resize(nb);
    std::vector<std::u16string> mots;
    for (auto const &[mot, compte] : tries) {
        mots.push_back(mot);
        if (mot.find(kApostrophe) != std::u16string::npos) {
            std::u16string variante = mot;
            std::replace(variante.begin(), variante.end(), kApostrophe, kApostropheTypographique);
            mots.push_back(std::move(variante));
        }
    }
    return mots;
}

void EcrisEnsemblesMots(nbk::FluxSortie &flux, std::vector<std::vector<std::u16string>> const &ensembles)
{
    std::vector<nbk::EnsembleHache<nbk::ChaineN>> faits(ensembles.size());
    for (std::size_t k = 0; k < ensembles.size(); ++k)
        for (auto const &mot : ensembles[k]) {
            if (mot.empty() || mot.find(u'\0') != std::u16string::npos)
                throw std::invalid_argument("empty frequent word");
            faits[k].Ajoute(nbk::ChaineN(std::u16string_view(mot)));
        }
    nbk::SerialiseurVarElias::Ecris(flux, faits.size());
    for (auto const &e : faits)
        e.Ecris(flux);
}

std::vector<std::u16string> LisLignes(std::string const &chemin, bool commentaires, std::size_t limite)
{
    std::ifstream entree(chemin, std::ios::binary);
    if (!entree)
        throw ErreurSource(chemin + ": cannot be read");
    std::ostringstream tout;
    tout << entree.rdbuf();
    std::string const octets = std::move(tout).str();
    if (entree.bad())
        throw ErreurSource(chemin + ": cannot be read");
    std::string_view reste(octets);
    if (reste.starts_with("\xEF\xBB\xBF"))
        reste.remove_prefix(3);
    std::vector<std::string_view> brutes;
    while (!reste.empty()) {
        std::size_t const fin = reste.find('\n');
        brutes.push_back(reste.substr(0, fin));
        reste.remove_prefix(fin == std::string_view::npos ? reste.size() : fin + 1);
    }
    std::size_t const pas = limite == 0 || brutes.size() <= limite ? 1 : (brutes.size() + limite - 1) / limite;
    std::vector<std::u16string> lignes;
    for (std::size_t i = 0; i < brutes.size(); i += pas) {
        std::string_view ligne = brutes[i];
        std::string const noLigne = std::to_string(i + 1);
        if (ligne.ends_with('\r'))
            ligne.remove_suffix(1);
        if (ligne.find('\0') != std::string_view::npos)
            throw ErreurSource(chemin + ":" + noLigne + ": NUL character");
        std::u16string texte;
        if (!DecodeUTF8(ligne, texte))
            throw ErreurSource(chemin + ":" + noLigne + ": invalid UTF-8");
        if (commentaires) {
            std::size_t const debut = texte.find_first_not_of(u" \t");
            if (debut == std::u16string::npos || texte[debut] == u'#')
                continue;
        } else if (texte.empty()) {
            continue;
        }
        lignes.push_back(std::move(texte));
    }
    return lignes;
}

} // namespace merlaces
