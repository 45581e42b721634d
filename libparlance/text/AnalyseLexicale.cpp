#include "libparlance/text/AnalyseLexicale.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/TestsCaracteres.h"

namespace lex {

namespace {

using nbk::ChaineN;
using UC = UniCaractere;
using Forme = nbk::AutomateAcycliqueMin::_Forme;

constexpr uint32_t kRechercheParPrefixe = nbk::AutomateAcycliqueMin::kRecherchePartout; // 0x200
constexpr ChaineN::Malgray kCasseEtPonct = ChaineN::Malgray(ChaineN::kMalgrayCasse | ChaineN::kMalgrayBlancsEtPonct);
constexpr ChaineN::Malgray kAccentEtCasse = ChaineN::Malgray(ChaineN::kMalgrayAccent | ChaineN::kMalgrayCasse);
constexpr uint32_t kMasqueSeparateurs = 0x208; // prefix search, blanks and punctuation unified
// The pieces of one word are recombined only when they span fewer characters.
constexpr unsigned kEtendueMaxPieces = 30;
// Walk steps allowed per group of pieces: a sound group takes a handful.
constexpr uint64_t kPasMaxPieces = 20000;

bool OptionActive(TableOptions const &options, UniChaine const &cle)
{
    return options.ValeurPour(cle) != 0;
}

ChaineN SansSFinal(ChaineN const &c)
{
    if (!c.EstVide() && (c.DernierCar() == u's' || c.DernierCar() == u'S'))
        return c.SousChaine(0, c.Longueur() - 1);
    return c;
}

// Whether a word unit followed by this text is an elision (l'homme, qu'il, but
// not l's). Capitals elide too: a sentence opens with "L'homme" or "Qu'il".
bool EstElision(ChaineN const &mot, std::u16string_view suite)
{
    if (suite.size() < 2 || !UC::EstApostrophe(suite[0]) || !UC::EstLettre(suite[1]))
        return false;
    if (suite[1] == u's' && (suite.size() < 3 || !UC::EstLettre(suite[2])))
        return false;
    constexpr auto kSansAccentNiCasse = static_cast<ChaineN::Malgray>(ChaineN::kMalgrayAccent | ChaineN::kMalgrayCasse);
    static constexpr char16_t kElidables[] = u"cdjlmnst";
    for (char16_t const *c = kElidables; *c; ++c)
        if (mot.Egal(ChaineN(std::u16string_view(c, 1)), kSansAccentNiCasse))
            return true;
    uint64_t const n = mot.Longueur();
    return n >= 2 && mot.SousChaine(n - 2, 2).Egal(ChaineN(std::u16string_view(u"qu")), ChaineN::kMalgrayCasse);
}

std::u16string_view Depuis(ChaineN const &texte, uint64_t position)
{
    std::u16string_view const v = texte.Prete();
    return position <= v.size() ? v.substr(position) : std::u16string_view();
}

bool CommencePar(Forme const &f, bool (*test)(char16_t))
{
    return !f.forme.EstVide() && test(f.forme[0]);
}

unsigned char Sature(unsigned int n)
{
    return static_cast<unsigned char>(std::min(n, 255u));
}

// Units found in one token, keyed by (start, end), appended in that order.
using TableUnites = std::map<std::pair<uint64_t, uint64_t>, InfoJetonAnalyseLexicale>;

void AjouteUnites(TableUnites &table, Unites &unites)
{
    for (auto &[cle, unite] : table)
        unites.Ajoute(std::move(unite));
}

// A queue of positions in which each position enters once.
class FilePositions {
public:
    explicit FilePositions(uint64_t premiere) { Ajoute(premiere); }
    void Ajoute(uint64_t p)
    {
        if (vues.insert(p).second)
            file.push_back(p);
    }
    bool EstVide() const { return file.empty(); }
    uint64_t Prends()
    {
        uint64_t const p = file.front();
        file.pop_front();
        return p;
    }

private:
    std::deque<uint64_t> file;
    std::set<uint64_t> vues;
};

} // namespace

// ---- Units and budgets ----

InfoJetonAnalyseLexicale::InfoJetonAnalyseLexicale(bool m, uint64_t d, uint64_t f, nbk::ChaineN const &c,
                                                   FormesAutomate fs, unsigned short g)
    : estMot(m), debut(d), fin(f), chaine(c), formes(std::move(fs)), groupe(g)
{
}

unsigned int NombreErreurMaxSelonChaine(uint64_t longueur, eLangue langue)
{
    if (longueur <= 1)
        return 0;
    if (longueur == 2)
        return langue == eLangue::Anglais ? 2 : 1;
    if (longueur == 3)
        return 2;
    if (longueur <= 6)
        return langue == eLangue::Francais ? 4 : 6;
    if (longueur <= 14)
        return 6;
    return 10;
}

// ---- Final order ----

namespace {

// -1, 0 or 1.
int CompareFlexions(unsigned char const *a, unsigned char const *b)
{
    auto finie = [](unsigned char const *p, int i) { return !p || p[4 * i] == 0xFF; };
    bool const a0 = !finie(a, 0) && a[0] == 0;
    bool const b0 = !finie(b, 0) && b[0] == 0;
    if (a0 != b0)
        return a0 ? -1 : 1;
    for (int i = 0; i < 9; ++i) {
        bool const fa = finie(a, i), fb = finie(b, i);
        if (fa || fb)
            return fa == fb ? 0 : (fa ? -1 : 1);
        if (a[4 * i] != b[4 * i])
            return a[4 * i] < b[4 * i] ? -1 : 1;
    }
    return 0;
}

} // namespace

bool TriInfoFormePourAnalyseLexicale::operator()(std::shared_ptr<rdico::InfoFormeDico> const &pa,
                                                 std::shared_ptr<rdico::InfoFormeDico> const &pb) const
{
    rdico::InfoFormeDico const &a = *pa;
    rdico::InfoFormeDico const &b = *pb;
    if (a.DonneDebut() != b.DonneDebut())
        return a.DonneDebut() < b.DonneDebut();
    if (a.DonneRangCorrespondance() != b.DonneRangCorrespondance())
        return a.DonneRangCorrespondance() < b.DonneRangCorrespondance();
    if (a.DonneFin() != b.DonneFin())
        return a.DonneFin() < b.DonneFin();
    if (a.DonneNoMot() != b.DonneNoMot())
        return a.DonneNoMot() < b.DonneNoMot();
    if (a.DonneNoCateg() != b.DonneNoCateg())
        return a.DonneNoCateg() < b.DonneNoCateg();
    if (a.DonneChaine() != b.DonneChaine())
        return a.DonneChaine() < b.DonneChaine();
    return CompareFlexions(a.DonneNosFlexions(), b.DonneNosFlexions()) < 0;
}

namespace {

void Trie(ResultatsAnalyse &liste)
{
    std::stable_sort(liste.Donnees(), liste.Donnees() + liste.Taille(), TriInfoFormePourAnalyseLexicale());
}

} // namespace

// ---- The analysis ----

AnalyseLexicale::~AnalyseLexicale() = default;

AnalyseLexicale::AnalyseLexicale(ContextePerso const &perso, rdico::InterfaceRechercheDico *d,
                                 rdico::InterfaceRechercheDicoStructure *s, nbk::ChaineN const &texte,
                                 TableOptions const &options, eLangue l, ResultatsAnalyse &resultats)
    : dico(d), structure(s), langue(l)
{
    // Positions are stored on 16 bits in the forms; longer texts would wrap.
    if (texte.EstVide() || texte.Longueur() > kLongueurMax || !structure)
        return;

    ListeBornes bornes;
    chaineling::JetonisePourRechercheDico(texte, bornes);
    OptionRecherche automate;
    automate.drapeaux = rdico::OptionsAutomate(options);
    automate.parametre = 0;
    bool const avecRecuperation = OptionActive(options, rdico::AvecRecuperation);
    bool const prefixeMemeSiEntier = OptionActive(options, rdico::RechercheParPrefixeMemeSiJetonEntierTrouvay);

    if (nbk::AutomateAcycliqueMin const *separateurs = structure->DonneAutomateSeparateurs())
        separateurs->FormesPour(ChaineN(std::u16string_view(u" ")), formesBlanc, automate, nullptr);

    Unites unites;
    for (uint64_t i = 1; i < bornes.Taille(); ++i) {
        uint64_t const debut = bornes[i - 1], fin = bornes[i];
        if (fin <= debut || fin > texte.Longueur())
            continue;
        AnalyseJeton(texte, debut, fin, UC::EstAlphaNumerique(texte[debut]), unites, avecRecuperation, automate,
                     prefixeMemeSiEntier);
    }
    if (unites.EstVide())
        return;
    std::stable_sort(unites.Donnees(), unites.Donnees() + unites.Taille(),
                     [](InfoJetonAnalyseLexicale const &a, InfoJetonAnalyseLexicale const &b) {
                         return a.debut != b.debut ? a.debut < b.debut : a.fin < b.fin;
                     });

    TablePieces tablePieces;
    if (rdico::ArbreSequencesAtomes const *arbre = structure->DonneArbreSequences()) {
        uint64_t i = 0;
        while (i < unites.Taille()) {
            Plongeur plongeur = arbre->DonnePlongeur();
            Plongeur sorte = plongeur;
            if (sorte.DescendVers(unites[i].estMot ? 1u : 0u))
                plongeur = sorte;
            TrouveSequencesJetons(perso, texte, plongeur, kAucunAtome, unites, i, i, i, 0, false, avecRecuperation,
                                  resultats, tablePieces, false, options, false);
            uint64_t j = i + 1;
            while (j < unites.Taille() && unites[j].debut == unites[i].debut)
                ++j;
            i = j;
        }
    }
    if (automate.drapeaux & kRechercheParPrefixe)
        AjouteSousJetons(texte, resultats, tablePieces);
    AjouteFormesSpeciales(texte, options, resultats);
    if (!resultats.EstVide())
        Trie(resultats);
}

void AnalyseLexicale::AnalyseJeton(nbk::ChaineN const &texte, uint64_t debut, uint64_t fin, bool estMot,
                                   Unites &unites, bool avecRecuperation, OptionRecherche options,
                                   bool prefixeMemeSiEntier) const
{
    if (estMot) {
        while (debut < fin && UC::EstBlanc(texte[debut]))
            ++debut;
        while (fin > debut && UC::EstBlanc(texte[fin - 1]))
            --fin;
        if (debut == fin)
            return;
        ChaineN const mot = texte.SousChaine(debut, fin - debut);
        nbk::RecuperationForme const recuperation = avecRecuperation ? structure->DonneFonctionRecuperation() : nullptr;
        if (options.drapeaux & kRechercheParPrefixe)
            AnalyseJetonMotAcceptePrefixe(texte, mot, debut, fin, unites, options, recuperation, prefixeMemeSiEntier);
        else
            AnalyseJetonMot(texte, mot, debut, fin, unites, options, recuperation);
        return;
    }

    nbk::AutomateAcycliqueMin const *separateurs = structure->DonneAutomateSeparateurs();
    if (!separateurs)
        return;
    ChaineN const mot = texte.SousChaine(debut, fin - debut);
    uint64_t const longueur = mot.Longueur();
    OptionRecherche fixes;
    fixes.drapeaux = kMasqueSeparateurs;
    fixes.parametre = 0;
    TableUnites table;
    FilePositions file(0);
    while (!file.EstVide()) {
        uint64_t const p = file.Prends();
        if (p >= longueur)
            continue;
        uint64_t q = p;
        if (UC::EstBlanc(mot[p]))
            while (q + 1 < longueur && UC::EstBlanc(mot[q + 1]))
                ++q;
        ChaineN const reste = mot.SousChaine(q);
        FormesAutomate formes;
        if (reste.Longueur() == 1 && UC::EstBlanc(reste[0]))
            formes = formesBlanc;
        else
            separateurs->FormesPour(reste, formes, fixes, nullptr);
        if (formes.empty()) {
            // Step over the run of this character (three currency signs in a row).
            char16_t const c = reste[0];
            uint64_t p2 = p + 1;
            while (p2 + 1 < longueur && mot[p2] == c)
                ++p2;
            if (p2 < longueur)
                file.Ajoute(p2);
            continue;
        }
        for (Forme const &f : formes) {
            uint64_t m = f.longueurConsommee;
            // A form that covers nothing makes no unit and no progress.
            if (m == 0 || m > reste.Longueur())
                continue;
            if (UC::EstBlanc(reste[m - 1]))
                while (m < reste.Longueur() && UC::EstBlanc(reste[m]))
                    ++m;
            auto cle = std::make_pair(debut + p, debut + q + m);
            auto it = table.find(cle);
            if (it == table.end())
                it = table
                         .emplace(cle, InfoJetonAnalyseLexicale(false, cle.first, cle.second, ChaineN(),
                                                                FormesAutomate(), InfoJetonAnalyseLexicale::kPasSousJeton))
                         .first;
            it->second.formes.push_back(f);
            if (debut + q + m < fin)
                file.Ajoute(q + m);
        }
    }
    AjouteUnites(table, unites);
}

void AnalyseLexicale::AnalyseJetonMot(nbk::ChaineN const &texte, nbk::ChaineN const &mot, uint64_t debut,
                                      uint64_t fin, Unites &unites, OptionRecherche options,
                                      nbk::RecuperationForme recuperation) const
{
    nbk::AutomateAcycliqueMin const *mots = structure->DonneAutomateMots();
    bool const prefixe = (options.drapeaux & kRechercheParPrefixe) != 0;
    options.drapeaux &= ~kRechercheParPrefixe;

    // Cuts between digits and other characters, at most four of them.
    std::vector<uint64_t> positions{0};
    for (uint64_t i = 1; i < mot.Longueur(); ++i)
        if (UC::EstChiffre(mot[i - 1]) != UC::EstChiffre(mot[i]))
            positions.push_back(i);
    if (positions.size() > 5)
        positions.assign(1, 0);
    positions.push_back(mot.Longueur());

    for (std::size_t ia = 0; ia < positions.size(); ++ia)
        for (std::size_t ib = ia + 1; ib < positions.size(); ++ib) {
            uint64_t const a = positions[ia], b = positions[ib];
            ChaineN const piece = mot.SousChaine(a, b - a);
            OptionRecherche o = options;
            if (recuperation)
                o.parametre = Sature(NombreErreurMaxSelonChaine(b - a, langue));
            FormesAutomate formes;
            if (mots)
                mots->FormesPour(piece, formes, o, recuperation);
            if (!recuperation) {
                // A variant is kept only when the plural is all that differs.
                ChaineN const t = SansSFinal(piece);
                for (Forme &f : formes)
                    if (f.pluriel && !t.Egal(SansSFinal(f.forme), ChaineN::kMalgrayCasse)) {
                        f.pluriel = 0;
                        if (f.cout == 0)
                            f.cout = 1;
                    }
            }
            if (recuperation && prefixe) {
                InfoJetonAnalyseLexicale *existante = nullptr;
                for (auto &u : unites)
                    if (u.debut == debut + a && u.fin == debut + b)
                        existante = &u;
                if (existante) {
                    for (Forme const &f : formes) {
                        bool const deja = std::any_of(existante->formes.begin(), existante->formes.end(),
                                                      [&](Forme const &g) { return g.no == f.no && g.forme == f.forme; });
                        if (!deja)
                            existante->formes.push_back(f);
                    }
                    continue;
                }
            }
            unites.Ajoute(InfoJetonAnalyseLexicale(true, debut + a, debut + b, piece, std::move(formes),
                                                   InfoJetonAnalyseLexicale::kPasSousJeton));
        }
    (void)texte;
    (void)fin;
}

void AnalyseLexicale::AnalyseJetonMotAcceptePrefixe(nbk::ChaineN const &texte, nbk::ChaineN const &mot,
                                                    uint64_t debut, uint64_t fin, Unites &unites,
                                                    OptionRecherche options, nbk::RecuperationForme recuperation,
                                                    bool prefixeMemeSiEntier) const
{
    nbk::AutomateAcycliqueMin const *mots = structure->DonneAutomateMots();
    rdico::ArbreSequencesAtomes const *arbre = structure->DonneArbreSequences();
    uint64_t const longueur = mot.Longueur();
    TableUnites table;
    FilePositions file(0);
    while (!file.EstVide()) {
        uint64_t const c = file.Prends();
        if (c >= longueur)
            continue;
        ChaineN const reste = mot.SousChaine(c);
        FormesAutomate formes;
        if (mots)
            mots->FormesPour(reste, formes, options, nullptr);

        // Whole-word test: the token itself is an atom that can start a sequence.
        bool entier = false;
        if (!prefixeMemeSiEntier && c == 0 && arbre && !formes.empty()) {
            uint64_t plusLongue = 0;
            for (Forme const &f : formes)
                plusLongue = std::max<uint64_t>(plusLongue, f.longueurConsommee);
            if (plusLongue == reste.Longueur()) {
                Plongeur base = arbre->DonnePlongeur();
                Plongeur mots1 = base;
                if (mots1.DescendVers(1u))
                    base = mots1;
                for (Forme const &f : formes) {
                    if (f.forme.Longueur() != reste.Longueur() ||
                        !f.forme.Egal(reste, kCasseEtPonct))
                        continue;
                    Plongeur enfant = base;
                    if (enfant.DescendVers(f.no)) {
                        entier = true;
                        break;
                    }
                }
            }
        }

        for (Forme const &f : formes) {
            uint64_t const n = f.longueurConsommee;
            if (n == 0 || n > reste.Longueur())
                continue;
            uint64_t const m = debut + c, l = m + n;
            if (n <= 1 && longueur >= 2) {
                // Single characters in the middle of a word are stepped over.
                bool const bord = (c == 0 || c == longueur - 1) && !UC::EstChiffre(mot[c]);
                bool const change = c > 0 && UC::EstLettre(mot[c - 1]) != UC::EstLettre(mot[c]);
                if (!bord && !change) {
                    if (UC::EstChiffre(mot[c]) && l < fin)
                        file.Ajoute(c + n);
                    continue;
                }
            }
            if (entier && n != reste.Longueur())
                continue;
            if (!entier && l < fin && chaineling::ContientUnChiffre(f.forme) && chaineling::ContientUneLettre(f.forme) &&
                !(c == 0 && UC::EstLettre(texte[l - 1]) != UC::EstLettre(texte[l])))
                continue;
            ChaineN const piece = texte.SousChaine(m, n);
            if (!entier && f.forme.Egal(piece, kAccentEtCasse) &&
                !f.forme.Egal(piece, ChaineN::kMalgrayCasse))
                continue;
            unsigned short const groupe = (entier || (c == 0 && n == reste.Longueur()))
                                              ? InfoJetonAnalyseLexicale::kPasSousJeton
                                              : static_cast<unsigned short>(debut);
            auto cle = std::make_pair(m, l);
            auto it = table.find(cle);
            if (it == table.end())
                it = table.emplace(cle, InfoJetonAnalyseLexicale(true, m, l, piece, FormesAutomate(), groupe)).first;
            it->second.formes.push_back(f);
            if (l < fin)
                file.Ajoute(c + n);
        }
        if (entier)
            break;
    }
    AjouteUnites(table, unites);
    if (recuperation)
        AnalyseJetonMot(texte, mot, debut, fin, unites, options, recuperation);
}

void AnalyseLexicale::TrouveSequencesJetons(ContextePerso const &perso, nbk::ChaineN const &texte, Plongeur plongeur,
                                            unsigned int noAtome, Unites &unites, uint64_t premier, uint64_t dernier,
                                            uint64_t suivant, unsigned short nbErreurs, bool parVariante,
                                            bool avecRecuperation, ResultatsAnalyse &resultats,
                                            TablePieces &tablePieces, bool separateurIgnore,
                                            TableOptions const &options, bool apresSubstitution) const
{
    uint64_t const n = unites.Taille();
    bool const aucun = noAtome == kAucunAtome;
    if (!aucun && !plongeur.DescendVers(noAtome) && !apresSubstitution)
        return;

    if (!aucun && !apresSubstitution) {
        // Another separator than the dictionary's: each child atom that the next
        // separator does not match is tried in its place, for one more error.
        if (OptionActive(options, rdico::MalgraySep) && plongeur.NbEnfants() > 0 && suivant < n) {
            bool const groupes = unites[suivant].EstSousJeton() && unites[dernier].EstSousJeton();
            if (suivant != 0 && (suivant != n - 1 || groupes) && dernier != n - 1 && unites[dernier].estMot &&
                !unites[suivant - 1].formes.empty() && !unites[suivant].formes.empty() &&
                !EstElision(unites[suivant - 1].chaine, Depuis(texte, unites[suivant].debut)) &&
                !CommencePar(unites[suivant].formes[0], &UC::EstChiffre)) {
                std::vector<uint64_t> enfants;
                plongeur.PourChaqueEnfant([&](uint64_t cle) { enfants.push_back(cle); });
                for (uint64_t cle : enfants) {
                    bool const connu = std::any_of(unites[suivant].formes.begin(), unites[suivant].formes.end(),
                                                   [&](Forme const &f) { return f.no == cle; });
                    if (connu || cle >= kAucunAtome)
                        continue;
                    TrouveSequencesJetons(perso, texte, plongeur, static_cast<unsigned int>(cle), unites, premier,
                                          groupes ? dernier : suivant, groupes ? suivant : suivant + 1,
                                          static_cast<unsigned short>(nbErreurs + (separateurIgnore ? 0 : 1)),
                                          parVariante, avecRecuperation, resultats, tablePieces, true, options, true);
                }
            }
        }

        // The entries that the path spells.
        if (plongeur.EstTerminal()) {
            nbk::ListeC<unsigned int> const &valeurs = plongeur.DonneValeurs();
            nbk::ListeT<unsigned int> nos;
            for (unsigned int no : valeurs)
                nos.Ajoute(no);
            std::sort(nos.Donnees(), nos.Donnees() + nos.Taille());
            nbk::ListeT<rdico::ListeInfoFormes> formes;
            if (dico && !nos.EstVide())
                dico->DonneMotPourNos(nos, formes, structure, nullptr);
            TableOptions const aucuneOption;
            for (rdico::ListeInfoFormes const &liste : formes)
                for (std::shared_ptr<rdico::InfoFormeDico> const &f : liste) {
                    if (!f || !f->EstAcceptee(perso, 4, aucuneOption, nbk::kChaineNNulle))
                        continue;
                    if (parVariante && f->ConditionRejetVariante1() && f->ConditionRejetVariante2())
                        continue;
                    if (separateurIgnore && f->DonneChaine().Contient(ChaineN(std::u16string_view(u"'")),
                                                                      ChaineN::kMalgrayBlancsEtPonct) &&
                        suivant < n && !unites[suivant].formes.empty() &&
                        CommencePar(unites[suivant].formes[0], &UC::EstApostrophe))
                        continue;
                    f->MetsTrouveeParVariante(parVariante);
                    f->MetsDebut(static_cast<unsigned short>(unites[premier].debut));
                    f->MetsFin(static_cast<unsigned short>(unites[dernier].fin));
                    bool const issue = unites[dernier].EstSousJeton() ||
                                       (f->DonneChaine().TerminePar(ChaineN(std::u16string_view(u"\u2019")),
                                                                    ChaineN::kMalgrayBlancsEtPonct) &&
                                        unites[premier].EstSousJeton());
                    f->MetsIssueDeSousJetons(issue);
                    if (f->EstIssueDeSousJetons()) {
                        tablePieces[unites[premier].groupe].Ajoute(f);
                        f->MetsNbErreurs(Sature(separateurIgnore ? nbErreurs : nbErreurs + 1u));
                    } else {
                        resultats.Ajoute(f);
                        f->MetsNbErreurs(Sature(nbErreurs));
                        f->MetsSeparateurIgnore(separateurIgnore);
                    }
                }
        }
    }

    if (suivant >= n)
        return;
    if (!aucun) {
        bool const memeType = unites[dernier].estMot == unites[suivant].estMot;
        bool const deuxPieces = unites[dernier].EstSousJeton() && unites[suivant].EstSousJeton();
        if (memeType && !deuxPieces)
            return;
    }
    for (uint64_t j = suivant; j < n && unites[j].debut == unites[suivant].debut; ++j) {
        if (dernier < suivant) {
            if (!unites[dernier].estMot && unites[j].EstSousJeton())
                continue;
            if (unites[dernier].EstSousJeton() && !unites[j].estMot &&
                !EstElision(unites[dernier].chaine, Depuis(texte, unites[j].debut)))
                continue;
        }
        uint64_t k = j + 1;
        while (k < n && unites[k].debut != unites[j].fin)
            ++k;
        for (Forme const &f : unites[j].formes) {
            if (f.forme.Longueur() <= 1 && (f.pluriel || (f.cout != 0 && !avecRecuperation)))
                continue;
            TrouveSequencesJetons(perso, texte, plongeur, f.no, unites, premier, j, k,
                                  static_cast<unsigned short>(nbErreurs + f.cout), parVariante || f.pluriel,
                                  avecRecuperation, resultats, tablePieces, separateurIgnore, options, false);
        }
    }
}

void AnalyseLexicale::AjouteSousJetons(nbk::ChaineN const &texte, ResultatsAnalyse &resultats,
                                       TablePieces &tablePieces) const
{
    using Info = std::shared_ptr<rdico::InfoFormeDico>;
    uint64_t const longueur = texte.Longueur();
    unsigned short compteur = 0;
    std::set<Info> choisies;
    for (auto &entree : tablePieces) {
        nbk::ListeT<Info> formes = entree.second;
        if (formes.EstVide())
            continue;
        std::stable_sort(formes.Donnees(), formes.Donnees() + formes.Taille(), TriInfoFormePourAnalyseLexicale());
        unsigned const premierDebut = formes.Premier()->DonneDebut(), derniereFin = formes.Dernier()->DonneFin();
        if (derniereFin < premierDebut || derniereFin - premierDebut >= kEtendueMaxPieces)
            continue;

        std::map<unsigned, std::vector<unsigned>> fins;
        std::map<std::pair<unsigned, unsigned>, std::vector<Info>> parPlace;
        for (Info const &f : formes) {
            unsigned const d = f->DonneDebut(), e = f->DonneFin();
            std::vector<unsigned> &v = fins[d];
            if (v.empty() || v.back() != e)
                v.push_back(e);
            parPlace[{d, e}].push_back(f);
        }
        unsigned const s = fins.begin()->first;
        if (s != 0 && s <= longueur && UC::EstLettre(texte[s - 1]))
            continue;

        // Every chain of pieces from s; a chain is complete at the end of the text
        // or of a run of letters or of other characters.
        std::vector<std::pair<unsigned, unsigned>> chaine;
        uint64_t pas = 0;
        auto marche = [&](auto &&soi, unsigned a) -> void {
            auto it = fins.find(a);
            if (it == fins.end())
                return;
            for (unsigned e : it->second) {
                if (e <= a || e > longueur || ++pas > kPasMaxPieces)
                    continue;
                chaine.emplace_back(a, e);
                bool const complete = e == longueur || !UC::EstAlphaNumerique(texte[e]) ||
                                      UC::EstLettre(texte[e - 1]) != UC::EstLettre(texte[e]);
                if (complete) {
                    for (auto const &etape : chaine)
                        for (Info const &f : parPlace[etape]) {
                            f->MetsNoDecoupage(compteur);
                            choisies.insert(f);
                        }
                    ++compteur;
                }
                soi(soi, e);
                chaine.pop_back();
            }
        };
        marche(marche, s);
    }
    for (Info const &f : choisies)
        resultats.Ajoute(f);
}

void AnalyseLexicale::AjouteFormesSpeciales(nbk::ChaineN const &texte, TableOptions const &options,
                                            ResultatsAnalyse &resultats) const
{
    if (OptionActive(options, rdico::NePasInclureFormesSpeciales))
        return;
    ListeBornes bornes;
    chaineling::JetonisePourFormesSpeciales(texte, bornes);
    std::unique_ptr<rdico::DetectionFormesSpeciales> const detection(structure->DetecteFormesSpeciales(texte, bornes));
    if (!detection)
        return;
    for (rdico::FormeSpecialeDetectee const *forme : detection->DonneFormesDetectees())
        if (forme)
            if (std::shared_ptr<rdico::InfoFormeDico> info = structure->DonneInfoFormeSpeciale(texte, *forme))
                resultats.Ajoute(std::move(info));
}

} // namespace lex
