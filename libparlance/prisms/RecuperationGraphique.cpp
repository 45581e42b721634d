#include "libparlance/prisms/RecuperationGraphique.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <sstream>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/TableChaine.h"
#include "libcorekit/lexicon/TableChaineSurDisque.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChemin.h"

using Remplacements = TransitionsErreursLexicales::Remplacements;

// The stored form of one rule's pairs.
template <>
struct nbk::ValeurTableChaine<Remplacements> {
    // A pair takes at least its string's terminator and its double.
    static constexpr uint64_t kOctetsMinParPaire = 1 + sizeof(double);

    static void Lis(FluxEntree &flux, Remplacements &valeur)
    {
        uint64_t nb = 0;
        SerialiseurVarElias::Lis(flux, &nb);
        if (nb > flux.DonneNbOctetsRestants() / kOctetsMinParPaire)
            throw exceptions::TableNonValide(UniChaine(u"Transitions : nombre de remplacements hors des données"));
        valeur.clear();
        valeur.reserve(nb);
        for (uint64_t i = 0; i < nb; ++i) {
            TransitionsErreursLexicales::Remplacement r;
            r.texte.Lis(flux);
            Serialiseur<double>::Lis(flux, &r.probabilite);
            // A value that does not order would break the sort of the transformations.
            if (!std::isfinite(r.probabilite))
                throw exceptions::TableNonValide(UniChaine(u"Transitions : probabilité non finie"));
            valeur.push_back(std::move(r));
        }
    }
    static uint64_t Ecris(FluxSortie &flux, Remplacements const &valeur)
    {
        uint64_t const debut = SerialiseurVarElias::Ecris(flux, valeur.size());
        for (auto const &r : valeur) {
            r.texte.Ecris(flux);
            Serialiseur<double>::Ecris(flux, r.probabilite);
        }
        return debut;
    }
    static ChaineN Representation(Remplacements const &valeur)
    {
        return TransitionsErreursLexicales::Representation(valeur);
    }
};

struct TransitionsErreursLexicales::Table {
    nbk::TableChaine<Remplacements> table;
};

namespace {

using Etape = nbk::RecuperationFormeParams;

bool EstLettreAZ(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

int Lettre(char16_t c)
{
    return c - u'a';
}

bool EstTiretOuBlanc(char16_t c)
{
    return UniCaractere::EstTiretOuTDU(c) || UniCaractere::EstBlanc(c);
}

bool EstSeparateurInsere(char16_t c)
{
    return EstTiretOuBlanc(c) || UniCaractere::EstApostrophe(c);
}

uint8_t Sature(uint32_t cout)
{
    return static_cast<uint8_t>(std::min<uint32_t>(cout, 0xFF));
}

// The smaller of two matrix costs when both price the case, else the one that does.
uint32_t PlusPetitPrevu(uint32_t a, uint32_t b)
{
    if (a != 0 && b != 0)
        return std::min(a, b);
    return a != 0 ? a : b;
}

// Whether every edit the matrices price costs at least 1: a priced pair is
// never 0, and neither are the fixed costs the function adds; only a scalar
// cost left at 0 would let an edit cost nothing.
bool AucunCoutNul(typInfoErreurMatriceCout const &m)
{
    return m.insertionSeparateur != 0 && m.substitutionProche != 0 && m.accentEFinal != 0 &&
           m.suppressionDefaut != 0 && m.lettreFinaleDoublee != 0 && m.inversionDefaut != 0 &&
           m.repetitionPaire != 0 && m.suppressionFinaleDefaut != 0;
}
static_assert(typInfoErreurMatriceCout::kCoutNonPrevu != 0);

[[noreturn]] void LanceNonValide(char16_t const *explication)
{
    throw nbk::exceptions::TableNonValide(UniChaine(std::u16string_view(explication)));
}

} // namespace

// ---- The acceptance function ----

bool RecuperationGraphiqueFormeAccepte(Etape const &e, typInfoErreurMatriceCout const *m)
{
    nbk::RecuperationFormeTransformation *const reponses = e.reponses;
    uint64_t *const nb = e.nbReponses;
    bool const accepte = nbk::RecuperationFormeTelQuelAccepte(e);
    uint32_t const maximum = e.parametre;
    if (m == nullptr || e.enRemplacement != 0 || e.cout >= maximum)
        return *nb != 0;
    // On the last unit of the bound no edit of cost 1 or more fits: most steps
    // of a search that finds little are there, and only the unchanged
    // character is left to them. A bound of 1 still takes the doubled last
    // letter below, which may reach it.
    if (e.cout + 1 >= maximum && maximum > 1 && AucunCoutNul(*m))
        return *nb != 0;

    // A nested check reads only the first transformation: below the top level,
    // stop as soon as there is one, so that nested checks do not multiply.
    bool const premiereSeulement = e.reserve > 0;
    auto const assez = [&] { return premiereSeulement && *nb != 0; };
    auto const tient = [&](uint32_t cout) { return cout + e.cout < maximum; };
    auto const ajoute = [&](uint32_t cout, uint64_t consomme, char16_t const *cars, uint64_t nbCars) {
        nbk::RecuperationFormeAjoute(e, reponses, nb, Sature(cout), static_cast<uint16_t>(consomme), cars, nbCars);
    };

    uint64_t const pos = e.index;
    uint64_t const longueur = e.longueur;
    char16_t const tTape = pos < longueur ? e.entree[pos] : 0;
    char16_t const t = pos < longueur ? e.entreeNormalisee[pos] : 0;
    char16_t const n = pos + 1 < longueur ? e.entreeNormalisee[pos + 1] : 0;
    char16_t const dStocke = e.car;
    char16_t const d = e.carNormalise;
    uint64_t const lf = e.longueurChemin;
    char16_t const p = lf >= 1 ? e.cheminNormalise[lf - 1] : 0;
    char16_t const q = lf >= 2 ? e.cheminNormalise[lf - 2] : 0;
    bool const dernier = pos + 1 == longueur;

    if (dStocke != 0) {
        // One letter typed for another.
        if (t != 0 && !accepte && !assez()) {
            uint32_t cout = 0;
            if (t == d) {
                cout = dernier && UniCaractere::AAccent(tTape) && d == u'e' ? m->accentEFinal : m->substitutionProche;
            } else if (EstTiretOuBlanc(d) && EstTiretOuBlanc(t)) {
                cout = m->substitutionProche;
            } else {
                cout = typInfoErreurMatriceCout::kCoutNonPrevu;
                if (EstLettreAZ(t) && EstLettreAZ(d) && m->substitution[Lettre(t)][Lettre(d)] != 0)
                    cout = m->substitution[Lettre(t)][Lettre(d)];
                if (lf == 0 && UniCaractere::EstVoyelle(dStocke) != UniCaractere::EstVoyelle(tTape))
                    ++cout;
            }
            if (tient(cout))
                ajoute(cout, 1, nullptr, 0);
        }
        // A dictionary character that was not typed.
        if (!assez()) {
            bool const dLettre = EstLettreAZ(d);
            uint32_t cout = 0;
            if (lf == 0) {
                if (dLettre)
                    cout = m->insertionApres[typInfoErreurMatriceCout::kRangeeDebut][Lettre(d)];
            } else if (pos >= longueur) {
                if (dLettre)
                    cout = m->insertionApres[typInfoErreurMatriceCout::kRangeeFin][Lettre(d)];
            } else {
                uint32_t a = dLettre && EstLettreAZ(p) ? m->insertionApres[Lettre(p)][Lettre(d)] : 0;
                uint32_t b = 0;
                if (EstLettreAZ(t))
                    b = dLettre ? m->insertionAvant[Lettre(t)][Lettre(d)] : 0;
                else if (UniCaractere::EstApostrophe(tTape) && dStocke == u'n')
                    b = 1;
                // A letter doubled in the form but not typed is cheap only once the
                // typed word and the form are in step.
                if (a == 1 && e.cout != 0 && pos > 0 && pos < lf && e.chemin[lf - 1] != e.entree[pos - 1] &&
                    dStocke == p)
                    a = 2;
                cout = PlusPetitPrevu(a, b);
            }
            if (cout == 0)
                cout = EstSeparateurInsere(dStocke) ? m->insertionSeparateur : typInfoErreurMatriceCout::kCoutNonPrevu;
            if (cout > 2 && lf != 0 && pos < longueur && (e.cout == 0 || (e.cout <= 2 && lf == pos + 1)))
                cout = 2;
            if (tient(cout))
                ajoute(cout, 0, nullptr, 0);
        }
    }

    if (pos + 1 < longueur) {
        // A typed character that the form does not have.
        if (!assez()) {
            uint32_t a = 0;
            if (lf != 0 || !EstLettreAZ(t))
                a = EstLettreAZ(p) && EstLettreAZ(t) ? m->suppressionApres[Lettre(p)][Lettre(t)] : 0;
            else
                a = m->suppressionApres[typInfoErreurMatriceCout::kRangeeDebut][Lettre(t)];
            uint32_t const b = EstLettreAZ(n) && EstLettreAZ(t) ? m->suppressionAvant[Lettre(n)][Lettre(t)] : 0;
            uint32_t cout = PlusPetitPrevu(a, b);
            if (cout == 0)
                cout = UniCaractere::EstApostrophe(tTape) ? 2 : m->suppressionDefaut;
            uint8_t c = Sature(cout);
            uint16_t k = 1;
            // The bound first: past it the nested check is not asked for.
            if (tient(c) && RecuperationFormeAccepteSuppression(e, c, k))
                ajoute(c, k, nullptr, 0);
        }
        // A typed character moved to a later place: it is given back to be matched there.
        if (dStocke != 0) {
            uint32_t base = m->inversionDefaut;
            if (EstLettreAZ(t) && EstLettreAZ(d) && m->inversion[Lettre(t)][Lettre(d)] != 0)
                base = m->inversion[Lettre(t)][Lettre(d)];
            if (!assez()) {
                uint8_t c = Sature(base + (pos == 0 ? 1 : 0));
                uint16_t k = 1;
                if (tient(c) && RecuperationFormeAccepteSuppression(e, c, k)) {
                    ajoute(c, k, &tTape, 1);
                    if (pos > 0 && pos + k < longueur && tient(uint32_t(c) + 2) && !assez()) {
                        char16_t const cars[2] = {e.entree[pos + k], tTape};
                        ajoute(uint32_t(c) + 2, uint64_t(k) + 1, cars, 2);
                    }
                }
            }
            if (!assez() && pos > 0 && pos + 2 < longueur) {
                uint8_t c = Sature(base + 2);
                uint16_t k = 2;
                if (tient(c) && RecuperationFormeAccepteSuppression(e, c, k)) {
                    char16_t const cars[2] = {e.entree[pos + 1], tTape};
                    ajoute(c, k, cars, 2);
                }
            }
        }
        // Two typed letters repeating the two previous form letters.
        if (!assez() && q == t && p == n && e.reserve < 3) {
            uint8_t c = m->repetitionPaire;
            uint16_t k = 2;
            if (tient(c) && RecuperationFormeAccepteSuppression(e, c, k))
                ajoute(c, k, nullptr, 0);
        }
    }

    // The form ends here and one typed character is left over.
    if (dStocke == 0 && dernier && !assez()) {
        bool const doublee = p == t;
        uint32_t cout = doublee ? m->lettreFinaleDoublee : m->suppressionFinaleDefaut;
        if (!doublee && EstLettreAZ(t) && t == UniCaractere::Minuscule(tTape) &&
            m->suppressionApres[typInfoErreurMatriceCout::kRangeeFin][Lettre(t)] != 0)
            cout = m->suppressionApres[typInfoErreurMatriceCout::kRangeeFin][Lettre(t)];
        if (tient(cout) || (doublee && maximum == 1 && cout + e.cout == 1))
            ajoute(cout, 1, nullptr, 0);
    }
    return *nb != 0;
}

bool RecuperationFormeAccepteSuppression(Etape const &e, uint8_t &cout, uint16_t &consomme)
{
    uint32_t const maximum = e.parametre;
    if (uint32_t(cout) + e.cout >= maximum || e.recuperation == nullptr)
        return false;
    // The room for the nested answers is left as it is: each answer added is
    // set whole by RecuperationFormeAjoute, and only those added are read.
    union Reponses {
        Reponses() {}
        nbk::RecuperationFormeTransformation r[nbk::RecuperationFormeParams::kNbReponsesMax];
    } place;
    nbk::RecuperationFormeTransformation *const reponses = place.r;
    uint64_t nb = 0;
    Etape imbriquee = e;
    imbriquee.index = e.index + consomme;
    imbriquee.cout = e.cout + cout;
    imbriquee.reserve = e.reserve + 1;
    imbriquee.enRemplacement = 0;
    imbriquee.reponses = reponses;
    imbriquee.nbReponses = &nb;
    if (!e.recuperation(imbriquee) || nb == 0)
        return false;
    uint32_t const total = uint32_t(cout) + reponses[0].cout;
    if (total + e.cout >= maximum)
        return false;
    cout = Sature(total);
    consomme = static_cast<uint16_t>(consomme + reponses[0].consomme);
    return true;
}

nbk::ChaineN indexdefloc::NormaliseChainePourRechercheMotInconnu(nbk::ChaineN const &chaine)
{
    nbk::ChaineN copie = chaine;
    copie.NormaliseApostrophe(u'\u2019');
    copie.Deligature();
    copie.Minusculise();
    return copie;
}

// ---- The cost-matrix file ----

namespace {

// The members in file order.
template <typename M, typename F>
void PourChaqueSection(M &m, F &&f)
{
    f(&m.insertionApres[0][0], sizeof m.insertionApres);
    f(&m.insertionAvant[0][0], sizeof m.insertionAvant);
    f(&m.suppressionApres[0][0], sizeof m.suppressionApres);
    f(&m.suppressionAvant[0][0], sizeof m.suppressionAvant);
    f(&m.substitution[0][0], sizeof m.substitution);
    f(&m.inversion[0][0], sizeof m.inversion);
    for (auto *c : {&m.insertionSeparateur, &m.substitutionProche, &m.accentEFinal, &m.suppressionDefaut,
                    &m.lettreFinaleDoublee, &m.inversionDefaut, &m.repetitionPaire, &m.suppressionFinaleDefaut})
        f(c, 1);
}

} // namespace

typInfoErreurMatriceCout LisMatricesCout(nbk::FluxEntree &flux)
{
    typInfoErreurMatriceCout m;
    uint64_t tailleCouts = 0;
    PourChaqueSection(m, [&](uint8_t *, std::size_t taille) { tailleCouts += taille; });
    unsigned char entete[6] = {};
    if (flux.DonneNbOctetsRestants() != sizeof entete + tailleCouts)
        LanceNonValide(u"Matrices de coûts : taille inattendue");
    flux.Donne(sizeof entete, entete);
    if (std::memcmp(entete, kMagiqueMatricesCout, 4) != 0)
        LanceNonValide(u"Matrices de coûts : signature inconnue");
    if ((entete[4] | (entete[5] << 8)) != kVersionMatricesCout)
        LanceNonValide(u"Matrices de coûts : version inconnue");
    PourChaqueSection(m, [&](uint8_t *octets, std::size_t taille) { flux.Donne(taille, octets); });
    return m;
}

typInfoErreurMatriceCout ChargeMatricesCout(UniChemin const &chemin)
{
    nbk::TamponMemoire tampon(chemin);
    return LisMatricesCout(tampon);
}

void EcrisMatricesCout(nbk::FluxSortie &flux, typInfoErreurMatriceCout const &matrices)
{
    flux.Mets(reinterpret_cast<unsigned char const *>(kMagiqueMatricesCout), 4);
    flux.Mets(static_cast<unsigned char>(kVersionMatricesCout & 0xFF));
    flux.Mets(static_cast<unsigned char>(kVersionMatricesCout >> 8));
    PourChaqueSection(matrices, [&](uint8_t const *octets, std::size_t taille) { flux.Mets(octets, taille); });
}

// ---- Lexical error transitions ----

TransitionsErreursLexicales::Prob::Prob(TransitionsErreursLexicales const *table_, std::vector<ListeTR> listes_)
    : table(table_), listes(std::move(listes_))
{
}

nbk::ProbabiliteTransformation::ListeTR const &TransitionsErreursLexicales::Prob::TransformationsPourPosition(
    uint64_t position) const
{
    if (position >= listes.size())
        nbk::exceptions::LanceIndexHorsBorne(position, 0, listes.size() - 1);
    return listes[position];
}

void TransitionsErreursLexicales::Prob::DonneTransformations(char16_t const *, uint64_t position, uint64_t,
                                                             ListeTR const *&liste) const
{
    if (position < listes.size() && !listes[position].EstVide())
        liste = &listes[position];
}

TransitionsErreursLexicales::TransitionsErreursLexicales() : regles(std::make_unique<Table>()) {}

TransitionsErreursLexicales::TransitionsErreursLexicales(UniChemin const &chemin) : TransitionsErreursLexicales()
{
    nbk::TamponMemoire tampon(chemin);
    Lis(tampon);
    if (!tampon.EstALaFin())
        LanceNonValide(u"Transitions : données après la table");
}

TransitionsErreursLexicales::TransitionsErreursLexicales(nbk::FluxEntree &flux) : TransitionsErreursLexicales()
{
    Lis(flux);
}

TransitionsErreursLexicales::TransitionsErreursLexicales(TransitionsErreursLexicales const &autre)
    : marqueurDebut(autre.marqueurDebut), marqueurFin(autre.marqueurFin),
      marqueursUtilises(autre.marqueursUtilises), regles(std::make_unique<Table>(*autre.regles))
{
}

// The moved-from object keeps an empty table, so that it stays usable.
TransitionsErreursLexicales::TransitionsErreursLexicales(TransitionsErreursLexicales &&autre) noexcept
    : marqueurDebut(autre.marqueurDebut), marqueurFin(autre.marqueurFin),
      marqueursUtilises(autre.marqueursUtilises), regles(std::make_unique<Table>())
{
    std::swap(regles, autre.regles);
}

TransitionsErreursLexicales &TransitionsErreursLexicales::operator=(TransitionsErreursLexicales const &autre)
{
    if (this != &autre) {
        regles = std::make_unique<Table>(*autre.regles);
        marqueurDebut = autre.marqueurDebut;
        marqueurFin = autre.marqueurFin;
        marqueursUtilises = autre.marqueursUtilises;
    }
    return *this;
}

TransitionsErreursLexicales &TransitionsErreursLexicales::operator=(TransitionsErreursLexicales &&autre) noexcept
{
    std::swap(regles, autre.regles);
    marqueurDebut = autre.marqueurDebut;
    marqueurFin = autre.marqueurFin;
    marqueursUtilises = autre.marqueursUtilises;
    return *this;
}

TransitionsErreursLexicales::~TransitionsErreursLexicales() = default;

uint64_t TransitionsErreursLexicales::NombreRegles() const
{
    return regles->table.Taille();
}

Remplacements const *TransitionsErreursLexicales::RemplacementsPour(nbk::ChaineN const &source) const
{
    return regles->table.Trouve(source);
}

void TransitionsErreursLexicales::Lis(nbk::FluxEntree &flux)
{
    uint64_t utilises = 0;
    char16_t debut = 0, fin = 0;
    nbk::SerialiseurVarElias::Lis(flux, &utilises);
    nbk::Serialiseur<char16_t>::Lis(flux, &debut);
    nbk::Serialiseur<char16_t>::Lis(flux, &fin);
    auto lue = std::make_unique<Table>();
    nbk::Serialiseur<nbk::TableChaineNoyau>::Lis(flux, &lue->table);
    // Checked before anything is kept: a refused file leaves this object as it was.
    TransitionsErreursLexicales verifiee;
    verifiee.MetsMarqueurs(utilises != 0, debut, fin);
    verifiee.marqueursUtilises = utilises;
    verifiee.regles = std::move(lue);
    verifiee.Verifie();
    *this = std::move(verifiee);
}

void TransitionsErreursLexicales::Verifie() const
{
    regles->table.PourChaque([&](nbk::ChaineN const &clef, Remplacements const &paires) {
        // The consumed count of a transformation is a byte.
        if (clef.Longueur() > 0xFF)
            LanceNonValide(u"Transitions : source trop longue");
        if (!MarqueursUtilises() || clef.EstVide())
            return;
        std::u16string_view const c = clef.Prete();
        bool const auDebut = c.front() == marqueurDebut;
        bool const aLaFin = c.back() == marqueurFin;
        for (Remplacement const &r : paires) {
            std::u16string_view const t = r.texte.Prete();
            if ((auDebut && (t.empty() || t.front() != marqueurDebut)) ||
                (aLaFin && (t.empty() || t.back() != marqueurFin)) ||
                (auDebut && aLaFin && t.size() < 2))
                LanceNonValide(u"Transitions : remplacement sans son marqueur");
        }
    });
}

void TransitionsErreursLexicales::MetsMarqueurs(bool utilises, char16_t debut, char16_t fin)
{
    marqueursUtilises = utilises ? 1 : 0;
    marqueurDebut = debut;
    marqueurFin = fin;
}

void TransitionsErreursLexicales::AjouteRegle(nbk::ChaineN const &source, nbk::ChaineN const &remplacement,
                                              double probabilite)
{
    regles->table.TrouveOuInsere(source).push_back(Remplacement{remplacement, probabilite});
}

void TransitionsErreursLexicales::Ecris(nbk::FluxSortie &flux) const
{
    Verifie();
    nbk::SerialiseurVarElias::Ecris(flux, marqueursUtilises);
    nbk::Serialiseur<char16_t>::Ecris(flux, marqueurDebut);
    nbk::Serialiseur<char16_t>::Ecris(flux, marqueurFin);
    nbk::Serialiseur<nbk::TableChaineNoyau>::Ecris(flux, regles->table);
}

void TransitionsErreursLexicales::Ecris(UniChemin const &chemin) const
{
    nbk::TamponMemoire tampon;
    Ecris(tampon);
    nbk::Fichier fichier(chemin, nbk::Fichier::kEcriture, true);
    fichier.Mets(tampon.PreteDonneesBrutes(), tampon.Taille());
    if (!fichier.Ferme())
        throw nbk::exceptions::OuvertureEchouee(chemin);
}

TransitionsErreursLexicales::Prob TransitionsErreursLexicales::Transformation(nbk::ChaineN const &mot) const
{
    using TR = nbk::ProbabiliteTransformation::TR;
    std::u16string_view const m = mot.Prete();
    std::size_t const longueur = m.size();
    bool const marqueurs = MarqueursUtilises();
    std::vector<Prob::ListeTR> listes(longueur + 1);
    std::u16string marquee;
    std::vector<TR> trs;
    for (std::size_t a = 0; a <= longueur; ++a) {
        marquee.clear();
        if (marqueurs && a == 0)
            marquee.push_back(marqueurDebut);
        marquee.append(m.substr(a));
        if (marqueurs)
            marquee.push_back(marqueurFin);
        trs.clear();
        // The sources that begin the marked rest, shortest first (the table's order).
        for (std::size_t lc = 0; lc <= marquee.size(); ++lc) {
            if (marqueurs && lc + 1 == marquee.size())
                continue; // covers the rest of the word but not its end
            Remplacements const *paires = regles->table.Trouve(nbk::ChaineN(std::u16string_view(marquee).substr(0, lc)));
            if (paires == nullptr)
                continue;
            bool const auDebut = marqueurs && a == 0;
            bool const aLaFin = marqueurs && lc == marquee.size();
            for (Remplacement const &r : *paires) {
                if (auDebut && lc == 0)
                    continue;
                std::size_t consomme = lc;
                std::u16string_view texte = r.texte.Prete();
                if (auDebut) {
                    --consomme;
                    texte.remove_prefix(1);
                }
                if (aLaFin) {
                    --consomme;
                    texte.remove_suffix(1);
                }
                if (consomme == 0 && m.substr(a, texte.size()) == texte)
                    continue;
                trs.emplace_back(static_cast<uint8_t>(consomme), nbk::ChaineN(texte), r.probabilite);
            }
        }
        std::stable_sort(trs.begin(), trs.end(), [](TR const &x, TR const &y) { return x.score > y.score; });
        Prob::ListeTR &liste = listes[a];
        if (a < longueur)
            liste.Ajoute(TR(1, nbk::ChaineN(m[a]), 0.0));
        for (TR const &tr : trs) {
            if (liste.Taille() >= kMaxTransformationsParPosition)
                break;
            liste.Ajoute(tr);
        }
    }
    return Prob(this, std::move(listes));
}

nbk::ChaineN TransitionsErreursLexicales::Representation(Remplacements const &remplacements)
{
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << '(';
    for (std::size_t i = 0; i < remplacements.size(); ++i) {
        if (i > 0)
            os << ',';
        os << '(' << to_string(remplacements[i].texte) << ',' << remplacements[i].probabilite << ')';
    }
    os << ')';
    return nbk::ChaineN(os.str(), nbk::ChaineN::kCodageUTF8);
}
