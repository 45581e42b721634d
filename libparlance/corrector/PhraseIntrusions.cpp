// Intrusions of a sentence: which tokens open or close a parenthesis, a
// quotation or a dash aside, their twins and nesting, the quotation flags and
// the style attributes of the tokens; and the formatted runs read from them.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/text/UnitesASCII.h"

namespace {

constexpr uint32_t kMasqueIntrons = (uint32_t(3) << 17) | (uint32_t(31) << 19) | (uint32_t(7) << 24) |
                                    (uint32_t(3) << 27) | (uint32_t(1) << 29);
constexpr int32_t kTypeJumeauAucun = 0;
constexpr int32_t kTypeJumeauSeul = 1;
constexpr int32_t kTypeJumeauDansPhrase = 2;
constexpr int32_t kTypeJumeauAvant = 3;
constexpr int32_t kTypeJumeauApres = 4;

// The fields as they go into the token record: a twin number that does not fit
// leaves the sign unpaired rather than paired with a wrong token.
struct IntronEmballe {
    int32_t niveau;
    int32_t typeJumeau;
    int32_t ouverture;
    int32_t jumeau;
    bool sature;
};

// The field of nombre bits from bit premier of a token's packed word.
uint32_t Champ(uint32_t mot, unsigned premier, unsigned nombre)
{
    return (mot >> premier) & ((uint32_t(1) << nombre) - 1);
}

IntronEmballe Emballe(PhraseImpl::sJetonIntron const &i, std::size_t noJeton)
{
    IntronEmballe r{i.niveau, i.typeJumeau, i.ouverture, 0, false};
    if (i.typeJumeau == kTypeJumeauDansPhrase) {
        if (i.jumeau < 0) {
            r.typeJumeau = kTypeJumeauSeul;
        } else if (i.jumeau > PhraseImpl::kNoJumeauMax || noJeton > std::size_t(PhraseImpl::kNoJumeauMax)) {
            // Both signs of the pair: one of them cannot name the other.
            r.typeJumeau = kTypeJumeauSeul;
            r.sature = true;
        } else {
            r.jumeau = i.jumeau;
        }
    }
    return r;
}

// What StockeIntrons stores for tokens that no sign reaches (every intrusion
// field at its starting value: level 0, no kind, no twin, neutral opening),
// with their quotation flags and styles.
void StockeSansIntrusion(TableJetons &jetons, PhraseImpl::IntronsJetons const &introns)
{
    PhraseImpl::sJetonIntron const neutre;
    uint32_t const fixes = uint32_t(neutre.ouverture & 3) << 27;
    std::size_t const n = std::min(jetons.size(), introns.size());
    for (std::size_t t = 0; t < n; ++t) {
        PhraseImpl::sJetonIntron const &i = introns[t];
        JetonPhrase &r = jetons[t];
        r.attributs = (r.attributs & ~kMasqueIntrons) | fixes | (uint32_t(i.guillemets ? 1 : 0) << 29);
        r.jumeau = uint32_t(i.style & PhraseImpl::kMasqueAttributsStyle) << 11;
        r.reserve = uint16_t(r.reserve & ~JetonsPhrase::kReserveJumeauSature);
    }
}

// Among the ASCII units, the hyphen-minus is the only dash of the character
// table: sixteen units below 0x80 and other than it are then vouched for at
// once.
bool SeulLeTraitEstUnTiretAscii()
{
    static bool const vrai = [] {
        for (char16_t c = 0; c < 0x80; ++c)
            if (UniCaractere::EstTiretOuTDU(c) != (c == u'-'))
                return false;
        return true;
    }();
    return vrai;
}

// Some unit of t is a dash. Most sentences hold none: their tokens then need
// not be looked at one by one for a dash token.
bool ContientTiret(std::u16string_view t)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    if (SeulLeTraitEstUnTiretAscii()) {
        // The lanes of ASCII units other than the hyphen-minus.
        auto const sansTiret = [](char16_t const *p) {
            __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(p));
            return _mm_andnot_si128(_mm_cmpeq_epi16(x, _mm_set1_epi16(short(u'-'))),
                                    unites_ascii::detail::DansIntervalle(x, 0, 0x80));
        };
        auto const seize = [&t, &sansTiret](std::size_t i) {
            __m128i const aucun = _mm_and_si128(sansTiret(t.data() + i), sansTiret(t.data() + i + 8));
            if (_mm_movemask_epi8(aucun) == 0xFFFF)
                return false;
            for (std::size_t k = i; k < i + 16; ++k)
                if (UniCaractere::EstTiretOuTDU(t[k]))
                    return true;
            return false;
        };
        for (; i + 16 <= t.size(); i += 16)
            if (seize(i))
                return true;
        // The units after the last sixteen: the last sixteen units of the
        // text, some of them seen already.
        if (i < t.size() && t.size() >= 16)
            return seize(t.size() - 16);
    }
#endif
    for (; i < t.size(); ++i)
        if (UniCaractere::EstTiretOuTDU(t[i]))
            return true;
    return false;
}

} // namespace

bool PhraseImpl::SignesDuControleur(std::vector<sIntron> const *&signes,
                                    std::vector<sEmpanCitation> const *&citations) const
{
    signes = nullptr;
    citations = nullptr;
    if (controleur == nullptr)
        return false;
    CtrlCorr const *ctrl = controleur->DonneCtrl();
    if (ctrl != nullptr && ctrl->EstAvantPremierTexte())
        return false;
    return controleur->DonneIntronsZone(indexZone, signes, citations) && signes != nullptr;
}

void PhraseImpl::AjusteIntronsEtc()
{
    std::vector<sIntron> const *signes = nullptr;
    std::vector<sEmpanCitation> const *citations = nullptr;
    // Computed here over the controller's signs, the intrusions are what a
    // check over those signs would find: the next take's check of the
    // sentence, kept, relies on them as on one it made itself, rather than
    // computing every sentence of a text just analysed again.
    uint64_t const epoque =
        SignesDuControleur(signes, citations) ? controleur->DonneEpoqueSignesZone(indexZone) : uint64_t(0);
    auto const temoin = [&] {
        temoinIntrusions = epoque != 0 ? TemoinIntrusions{epoque, DonneVersionTexteAffiche(), indexZone,
                                                          debutPhDsTexteur, DonneFinPhDsTexteur(true)}
                                       : TemoinIntrusions{};
    };
    // Most sentences hold neither a sign of the zone nor a dash token: placing
    // the signs would leave every token as it starts, and only the quotation
    // flags and the styles remain to compute.
    if (AucuneIntrusionPossible(signes)) {
        temoinIntrusions = TemoinIntrusions{};
        SignaleChangement();
        // Without a quotation span in the zone nor a style in the text, no
        // token is flagged or styled either.
        bool uniforme = citations == nullptr || citations->empty();
        for (auto const &segment : texteTexteur.Attributs()) {
            if (!uniforme)
                break;
            uniforme = (segment.second & kMasqueAttributsStyle) == 0;
        }
        // The tokeniser, the only caller, has just written every record with
        // its intrusion fields, quotation flag and style at their starting
        // values: there is then nothing to store.
        if (uniforme) {
            temoin();
            return;
        }
        IntronsJetons introns(jetons.size());
        CalculeEstALInterieurDeGuillemets(introns, citations);
        CalculeAttributsStyle(introns);
        StockeSansIntrusion(jetons, introns);
        temoin();
        return;
    }
    StockeIntrons(CalculeIntronsEtc(signes, citations, true));
    temoin();
}

void PhraseImpl::StockeIntrons(IntronsJetons const &introns)
{
    // Stored afresh: no earlier check vouches for them.
    temoinIntrusions = TemoinIntrusions{};
    SignaleChangement();
    for (std::size_t t = 0; t < jetons.size() && t < introns.size(); ++t) {
        sJetonIntron const &i = introns[t];
        IntronEmballe const e = Emballe(i, t);
        JetonPhrase &r = jetons[t];
        r.attributs = (r.attributs & ~kMasqueIntrons) | (uint32_t(e.niveau & 3) << 17) | (uint32_t(i.type & 31) << 19) |
                      (uint32_t(e.typeJumeau & 7) << 24) | (uint32_t(e.ouverture & 3) << 27) |
                      (uint32_t(i.guillemets ? 1 : 0) << 29);
        r.jumeau = uint32_t(e.jumeau & kNoJumeauMax) | (uint32_t(i.style & kMasqueAttributsStyle) << 11);
        r.reserve = uint16_t(e.sature ? (r.reserve | kReserveJumeauSature) : (r.reserve & ~kReserveJumeauSature));
    }
}

PhraseImpl::IntronsJetons PhraseImpl::CalculeIntronsEtc(std::vector<sIntron> const *signes,
                                                        std::vector<sEmpanCitation> const *citations, bool complet)
{
    // Without the controller's signs, those of the sentence's own text, moved
    // to positions in the zone.
    std::vector<sIntron> propres;
    std::vector<sEmpanCitation> propresCitations;
    CtrlCorr const *ctrl = controleur != nullptr ? controleur->DonneCtrl() : nullptr;
    if (signes == nullptr || controleur == nullptr || (ctrl != nullptr && ctrl->EstAvantPremierTexte())) {
        ApparieIntrons(texteTexteur.Chaine(), propres, propresCitations);
        for (sIntron &s : propres) {
            s.position += debutPhDsTexteur;
            if (s.positionPartenaire >= 0)
                s.positionPartenaire += debutPhDsTexteur;
        }
        for (sEmpanCitation &c : propresCitations) {
            c.debut += debutPhDsTexteur;
            c.fin += debutPhDsTexteur;
        }
        signes = &propres;
        citations = &propresCitations;
    }
    IntronsJetons introns(jetons.size());
    if (complet) {
        CalculeEstALInterieurDeGuillemets(introns, citations);
        CalculeAttributsStyle(introns);
    }
    CalculePosIntrons(introns, signes, complet);
    return introns;
}

bool PhraseImpl::ChangementIntronsEtc(std::vector<sIntron> const *signes, std::vector<sEmpanCitation> const *citations)
{
    // Most sentences of a text taken again hold no intrusion: when the zone has
    // no sign inside the sentence and no one-unit token is a dash, the fresh
    // computation finds none, and the sentence changed exactly when it holds one.
    if (AucuneIntrusionPossible(signes)) {
        for (JetonPhrase const &j : jetons)
            if (Champ(j.attributs, 17, 2) != 0 || Champ(j.attributs, 24, 3) != 0 || Champ(j.attributs, 27, 2) != 1 ||
                Champ(j.jumeau, 0, 11) != 0)
                return true;
        return false;
    }
    IntronsJetons const frais = CalculeIntronsEtc(signes, citations, false);
    for (std::size_t t = 0; t < jetons.size() && t < frais.size(); ++t) {
        IntronEmballe const e = Emballe(frais[t], t);
        int32_t const no = static_cast<int32_t>(t);
        if (e.niveau != DonneNiveauIntron(no) || e.typeJumeau != DonneTypeJumeau(no) ||
            e.ouverture != DonneTypeOuverture(no) || e.jumeau != DonneNoJetonJumeau(no))
            return true;
    }
    return false;
}

bool PhraseImpl::AucuneIntrusionPossible(std::vector<sIntron> const *signes) const
{
    CtrlCorr const *ctrl = controleur != nullptr ? controleur->DonneCtrl() : nullptr;
    if (signes == nullptr || controleur == nullptr || (ctrl != nullptr && ctrl->EstAvantPremierTexte()))
        return false;
    int32_t const debut = debutPhDsTexteur;
    int32_t const fin = DonneFinPhDsTexteur(true);
    auto const it = std::partition_point(signes->begin(), signes->end(),
                                         [debut](sIntron const &s) { return s.position < debut; });
    if (it != signes->end() && it->position < fin)
        return false;
    std::u16string_view const texte = texteOrigAnalyse.Chaine().Prete();
    if (!ContientTiret(texte))
        return true;
    for (JetonPhrase const &j : jetons)
        if (j.lgDansTexteOrig == 1 && j.posDansTexteOrig < texte.size() &&
            UniCaractere::EstTiretOuTDU(texte[j.posDansTexteOrig]))
            return false;
    return true;
}

bool PhraseImpl::SignesCommeAuTemoin(std::vector<sIntron> const &anciens, std::vector<sIntron> const &nouveaux,
                                     bool memesSignes) const
{
    TemoinIntrusions const &t = temoinIntrusions;
    int32_t const debut = debutPhDsTexteur;
    int32_t const fin = DonneFinPhDsTexteur(true);
    if (t.epoque == 0 || t.version != DonneVersionTexteAffiche() || int64_t(fin) - debut != int64_t(t.fin) - t.debut)
        return false;
    // The same signs over the same span: the walk below would compare each
    // with itself.
    if (memesSignes && t.debut == debut)
        return true;
    // Where a partner stands for the computation: none, before the sentence,
    // after it, or at a place inside it.
    constexpr int64_t kSans = -1;
    constexpr int64_t kAvant = -2;
    constexpr int64_t kApres = -3;
    auto const cote = [](int32_t partenaire, int32_t d, int32_t f) -> int64_t {
        if (partenaire < 0)
            return kSans;
        if (partenaire < d)
            return kAvant;
        if (partenaire >= f)
            return kApres;
        return int64_t(partenaire) - d;
    };
    auto a = std::partition_point(anciens.begin(), anciens.end(),
                                  [&t](sIntron const &s) { return s.position < t.debut; });
    auto b = std::partition_point(nouveaux.begin(), nouveaux.end(),
                                  [debut](sIntron const &s) { return s.position < debut; });
    for (;; ++a, ++b) {
        bool const finAnciens = a == anciens.end() || a->position >= t.fin;
        bool const finNouveaux = b == nouveaux.end() || b->position >= fin;
        if (finAnciens || finNouveaux)
            return finAnciens && finNouveaux;
        if (int64_t(a->position) - t.debut != int64_t(b->position) - debut || a->type != b->type ||
            a->profondeur != b->profondeur || a->role != b->role || a->drapeaux != b->drapeaux ||
            cote(a->positionPartenaire, t.debut, t.fin) != cote(b->positionPartenaire, debut, fin))
            return false;
    }
}

void PhraseImpl::CalculeEstALInterieurDeGuillemets(IntronsJetons &introns,
                                                   std::vector<sEmpanCitation> const *citations) const
{
    if (citations == nullptr || citations->empty())
        return;
    int32_t const debut = debutPhDsTexteur;
    int32_t const fin = DonneFinPhDsTexteur(true);
    auto it = std::partition_point(citations->begin(), citations->end(),
                                   [debut](sEmpanCitation const &c) { return c.debut < debut; });
    if (it != citations->begin())
        --it;
    // The quotations over the sentence, merged into disjoint spans (both ends
    // included), so that each token is looked up once: a sentence full of
    // quotations stays linear in its length.
    std::vector<std::pair<int32_t, int32_t>> empans;
    for (; it != citations->end() && it->debut < fin; ++it)
        if (it->fin >= debut && it->fin >= it->debut)
            empans.emplace_back(it->debut, it->fin);
    if (empans.empty())
        return;
    std::sort(empans.begin(), empans.end());
    std::size_t n = 0;
    for (auto const &e : empans) {
        if (n > 0 && static_cast<int64_t>(e.first) <= static_cast<int64_t>(empans[n - 1].second) + 1)
            empans[n - 1].second = std::max(empans[n - 1].second, e.second);
        else
            empans[n++] = e;
    }
    empans.resize(n);
    for (std::size_t t = 0; t < introns.size(); ++t) {
        int32_t const a = DonneDebutJetDsTexteur(static_cast<int32_t>(t));
        // The last span that starts at or before the token.
        auto const e = std::upper_bound(empans.begin(), empans.end(), a,
                                        [](int32_t p, std::pair<int32_t, int32_t> const &x) { return p < x.first; });
        if (e != empans.begin() && a <= std::prev(e)->second)
            introns[t].guillemets = true;
    }
}

void PhraseImpl::CalculeAttributsStyle(IntronsJetons &introns) const
{
    std::u16string_view const T = texteTexteur.Chaine().Prete();
    int32_t const nb = static_cast<int32_t>(introns.size());
    for (auto const &segment : texteTexteur.Attributs()) {
        int32_t s = static_cast<int32_t>(boost::icl::first(segment.first));
        int32_t const t = static_cast<int32_t>(boost::icl::last(segment.first) + 1);
        while (s < lgTexteurExclBlancs && UniCaractere::EstBlanc(T[static_cast<std::size_t>(s)]))
            ++s;
        if (s >= lgTexteurExclBlancs || s >= t)
            continue;
        int32_t const a = DonneNoJetonSelonPosDansTexteur(s + debutPhDsTexteur);
        int32_t b = DonneNoJetonSelonPosDansTexteur(t - 1 + debutPhDsTexteur);
        while (b + 1 < nb && b + 1 >= 0 && EstJetonExtra(b + 1))
            ++b;
        for (int32_t k = std::max(a, 0); k <= b && k < nb; ++k)
            introns[static_cast<std::size_t>(k)].style |= segment.second & kMasqueAttributsStyle;
    }
}

void PhraseImpl::CalculePosIntrons(IntronsJetons &introns, std::vector<sIntron> const *signes, bool complet) const
{
    int32_t const nb = static_cast<int32_t>(introns.size());
    int32_t const debut = debutPhDsTexteur;
    int32_t const fin = DonneFinPhDsTexteur(true);

    // 1. The signs the pairing found: each lands on the one-character token
    //    that starts where it stands.
    if (signes != nullptr) {
        std::map<int32_t, int32_t> ouvrants;
        auto it = std::partition_point(signes->begin(), signes->end(),
                                       [debut](sIntron const &s) { return s.position < debut; });
        int32_t i = 0;
        for (; it != signes->end() && it->position < fin; ++it) {
            sIntron const &s = *it;
            while (i < nb && DonneDebutJetDsTexteur(i) < s.position)
                ++i;
            // The empty tokens after a word start where a sign after it stands.
            while (i < nb && DonneDebutJetDsTexteur(i) == s.position && Jeton(i).lgDansTexteOrig == 0)
                ++i;
            if (i >= nb)
                break;
            if (DonneDebutJetDsTexteur(i) != s.position || Jeton(i).lgDansTexteOrig != 1)
                continue;
            sJetonIntron &j = introns[static_cast<std::size_t>(i)];
            j.niveau = s.profondeur <= 0 ? 1 : s.profondeur == 1 ? 2 : 3;
            j.type = s.type;
            j.ouverture = s.role;
            if (s.positionPartenaire < 0)
                j.typeJumeau = (s.drapeaux & sIntron::kContinuation) != 0 ? kTypeJumeauSeul : kTypeJumeauAucun;
            else if (s.positionPartenaire < debut)
                j.typeJumeau = kTypeJumeauAvant;
            else if (s.positionPartenaire < fin)
                j.typeJumeau = kTypeJumeauDansPhrase;
            else
                j.typeJumeau = kTypeJumeauApres;
            if (j.typeJumeau != kTypeJumeauDansPhrase)
                continue;
            if (s.position < s.positionPartenaire) {
                ouvrants[s.position] = i;
            } else if (auto const m = ouvrants.find(s.positionPartenaire); m != ouvrants.end()) {
                j.jumeau = m->second;
                introns[static_cast<std::size_t>(m->second)].jumeau = i;
            }
        }
    }

    // 2. Dash asides: two separator dashes at one nesting level pair up; a
    //    dash left pending inside a pair is forgotten when the pair closes.
    struct Niveau {
        int32_t ouvrant;
        int32_t tiret;
    };
    std::vector<Niveau> pile{{-1, -1}};
    for (int32_t t = 0; t < nb; ++t) {
        sJetonIntron &j = introns[static_cast<std::size_t>(t)];
        uint32_t const style = complet ? j.style : DonneAttributsStyle(t);
        if ((style & kStyleIgnoreAnalyse) != 0)
            continue;
        JetonPhrase const &r = Jeton(t);
        char16_t const car = r.lgDansTexteOrig == 1 ? PremierCarDuJeton(t) : u'\0';
        if (r.lgDansTexteOrig == 1 && UniCaractere::EstTiretOuTDU(car) &&
            ContexteOKPourTiretOuTDUSeparateur(r.posDansTexteOrig)) {
            int32_t const p = pile.back().tiret;
            if (p < 0) {
                pile.back().tiret = t;
            } else {
                sJetonIntron &o = introns[static_cast<std::size_t>(p)];
                o.niveau = 1;
                o.type = eTypeIntronTirets;
                o.typeJumeau = kTypeJumeauDansPhrase;
                o.ouverture = 0;
                o.jumeau = t;
                j.niveau = 1;
                j.type = eTypeIntronTirets;
                j.typeJumeau = kTypeJumeauDansPhrase;
                j.ouverture = 2;
                j.jumeau = p;
                pile.back().tiret = -1;
            }
            continue;
        }
        int32_t n = 0;
        switch (Emballe(j, static_cast<std::size_t>(t)).typeJumeau) {
        case kTypeJumeauAvant:
            n = -1;
            break;
        case kTypeJumeauApres:
            n = nb;
            break;
        case kTypeJumeauDansPhrase:
            n = j.jumeau;
            break;
        default:
            // A lone apostrophe right after another one that opens or closes
            // takes the same role.
            if (car == u'\'' && j.ouverture == 1 && t > 0 && Jeton(t - 1).lgDansTexteOrig == 1 &&
                PremierCarDuJeton(t - 1) == u'\'' && introns[static_cast<std::size_t>(t) - 1].ouverture != 1)
                j.ouverture = introns[static_cast<std::size_t>(t) - 1].ouverture;
            continue;
        }
        if (t < n) {
            pile.push_back({t, -1});
        } else if (t > n) {
            while (pile.back().ouvrant >= n) {
                if (pile.size() == 1) {
                    pile.back().tiret = -1;
                    break;
                }
                pile.pop_back();
            }
        }
    }
}

bool PhraseImpl::PosDansMemeSegment(int32_t a, int32_t b) const
{
    int32_t const bas = std::min(a, b);
    int32_t const haut = std::max(a, b);
    for (int32_t t = bas + 1; t < haut; ++t) {
        if (static_cast<int32_t>(DonneNiveauIntron(t)) == 0)
            continue;
        if (static_cast<int32_t>(DonneTypeOuverture(t)) == 1) {
            char16_t const c = PremierCarDuJeton(t);
            if (c == u':' || c == u';')
                return false;
            continue;
        }
        int32_t jumeau = 0;
        if (static_cast<int32_t>(DonneTypeJumeau(t)) != kTypeJumeauDansPhrase || JumeauSature(t))
            return false;
        jumeau = DonneNoJetonJumeau(t);
        if (jumeau <= bas || jumeau >= haut)
            return false;
    }
    return true;
}

bool PhraseImpl::PosDansMemeSegment(int32_t a, PhraseImpl const &autre, int32_t b) const
{
    if (autre.indexZone != indexZone || controleur == nullptr)
        return false;
    CtrlCorr const *ctrl = controleur->DonneCtrl();
    return ctrl != nullptr &&
           ctrl->IntervalleHorsExclusions(indexZone, DonneDebutJetDsTexteur(a), autre.DonneDebutJetDsTexteur(b));
}

// ---- Formatted runs ----

namespace {

bool AFormat(PhraseImpl const &p, int32_t t, uint32_t masque)
{
    uint32_t const m = masque & PhraseImpl::kMasqueAttributsStyle;
    return (p.DonneAttributsStyle(t) & m) == m;
}

} // namespace

bool PhraseImpl::EstDebutSegmentFormate(int32_t noJeton, uint32_t masque) const
{
    return AFormat(*this, noJeton, masque) && (noJeton == 0 || !AFormat(*this, noJeton - 1, masque));
}

int32_t PhraseImpl::DonneFinSegmentFormate(int32_t noJeton, uint32_t masque) const
{
    int32_t const nb = NbJetons();
    if (noJeton + 1 >= nb)
        return noJeton + 1 > nb ? noJeton + 1 : nb;
    for (int32_t t = noJeton + 1; t < nb; ++t)
        if (!AFormat(*this, t, masque))
            return t;
    return nb;
}

bool PhraseImpl::DonneChaineJetonAGaucheEgale(int32_t noJeton, nbk::ChaineN const &texte) const
{
    if (noJeton < 1 || noJeton > NbJetons())
        return false;
    return DonneGraphieOrigDeA(noJeton - 1, noJeton - 1, false, false) == texte;
}

bool PhraseImpl::EstUnSegmentFormate(int32_t premier, int32_t fin, uint32_t masque, bool dehors) const
{
    int32_t const nb = NbJetons();
    if (fin <= premier || fin > nb || premier < 0)
        return false;
    auto const dedans = [&](int32_t t) { return AFormat(*this, t, masque) != dehors; };
    for (int32_t t = premier; t < fin; ++t)
        if (!dedans(t))
            return false;
    int32_t const dernier = nb - 1;
    bool const ponctuationFinale = UniCaractere::EstPonctuation(PremierCarDuJeton(dernier));
    static nbk::ChaineN const deuxPoints(u":");
    if (premier == 0 || DonneChaineJetonAGaucheEgale(premier, deuxPoints)) {
        if (fin - 1 >= dernier || (fin == dernier && ponctuationFinale))
            return false;
    }
    if (fin < nb && dedans(fin) && !(fin == dernier && ponctuationFinale))
        return false;
    if (fin - premier == 1 && premier == dernier && premier >= 1 && ponctuationFinale)
        return false;
    return premier == 0 || !dedans(premier - 1);
}
