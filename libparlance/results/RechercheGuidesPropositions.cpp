// The records of the guides' permuted index, their stream forms and the readers
// of its numbered blocks.

#include "libparlance/results/RechercheGuidesPropositions.h"

#include <ostream>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/results/RechercheGuidesDonnees.h"

using nbk::SerialiseurVarElias;

namespace {

// The smallest stream forms: an occurrence is four one-byte numbers and its
// flags; an article five one-byte texts or numbers and its range count.
constexpr uint64_t kOctetsMinOccurrence = 5;
constexpr uint64_t kOctetsMinArticle = 6;

[[noreturn]] void LanceIndexAbime(char16_t const *explication)
{
    throw nbk::exceptions::TableNonValide(UniChaine(explication));
}

} // namespace

bool RechercheGuidesPropositions::InfoPourForme::operator<(InfoPourForme const &autre) const
{
    if (bloc != autre.bloc)
        return bloc < autre.bloc;
    if (debut != autre.debut)
        return debut < autre.debut;
    return fin < autre.fin;
}

uint64_t RechercheGuidesPropositions::InfoPourForme::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const position = SerialiseurVarElias::Ecris(flux, debut);
    SerialiseurVarElias::Ecris(flux, fin);
    SerialiseurVarElias::Ecris(flux, bloc);
    SerialiseurVarElias::Ecris(flux, noArticle);
    unsigned char drapeaux = 0;
    if (typeForme == 2)
        drapeaux |= kBitEstDansTitre;
    if (drapeau1)
        drapeaux |= kBitDrapeau1;
    if (drapeau2)
        drapeaux |= kBitDrapeau2;
    nbk::Serialiseur<unsigned char>::Ecris(flux, drapeaux);
    return position;
}

void RechercheGuidesPropositions::InfoPourForme::Lis(nbk::FluxEntree &flux)
{
    unsigned int d = 0, f = 0, b = 0, a = 0;
    unsigned char drapeaux = 0;
    SerialiseurVarElias::Lis(flux, &d);
    SerialiseurVarElias::Lis(flux, &f);
    SerialiseurVarElias::Lis(flux, &b);
    SerialiseurVarElias::Lis(flux, &a);
    nbk::Serialiseur<unsigned char>::Lis(flux, &drapeaux);
    debut = d;
    fin = f;
    bloc = b;
    noArticle = a;
    typeForme = (drapeaux & kBitEstDansTitre) ? 2 : 1;
    drapeau1 = (drapeaux & kBitDrapeau1) != 0;
    drapeau2 = (drapeaux & kBitDrapeau2) != 0;
}

uint64_t RechercheGuidesPropositions::InfoArticle::Ecris(nbk::FluxSortie &flux) const
{
    uint64_t const position = nbk::Serialiseur<UniChaine>::Ecris(flux, nomFichier);
    nbk::Serialiseur<UniChaine>::Ecris(flux, titreLong);
    nbk::Serialiseur<UniChaine>::Ecris(flux, apercu);
    SerialiseurVarElias::Ecris(flux, debutCorps);
    nbk::Serialiseur<UniChaine>::Ecris(flux, nomArticle);
    SerialiseurVarElias::Ecris(flux, uint64_t(plagesExclues.Taille()));
    for (auto const &[d, f] : plagesExclues) {
        SerialiseurVarElias::Ecris(flux, d);
        SerialiseurVarElias::Ecris(flux, f);
    }
    return position;
}

void RechercheGuidesPropositions::InfoArticle::Lis(nbk::FluxEntree &flux)
{
    UniChaine fichier, titre, resume, nom;
    unsigned int corps = 0;
    nbk::Serialiseur<UniChaine>::Lis(flux, &fichier);
    nbk::Serialiseur<UniChaine>::Lis(flux, &titre);
    nbk::Serialiseur<UniChaine>::Lis(flux, &resume);
    SerialiseurVarElias::Lis(flux, &corps);
    nbk::Serialiseur<UniChaine>::Lis(flux, &nom);
    uint64_t nb = 0;
    SerialiseurVarElias::Lis(flux, &nb);
    // Each range takes at least two bytes: a count beyond what remains is damaged data.
    if (nb > flux.DonneNbOctetsRestants() / 2)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"InfoArticle : nombre de plages au-delà des données"));
    Plages lues(nb == 0 ? Plages::kCapaciteDefaut : nb);
    for (uint64_t i = 0; i < nb; ++i) {
        unsigned int a = 0, b = 0;
        SerialiseurVarElias::Lis(flux, &a);
        SerialiseurVarElias::Lis(flux, &b);
        lues.Ajoute({a, b});
    }
    nomFichier = std::move(fichier);
    titreLong = std::move(titre);
    apercu = std::move(resume);
    debutCorps = corps;
    nomArticle = std::move(nom);
    plagesExclues = std::move(lues);
}

std::ostream &operator<<(std::ostream &flux, RechercheGuidesPropositions::InfoPourForme const &f)
{
    return flux << "forme : \"" << to_string(f.forme) << "\" mot : \"" << to_string(f.mot)
                << "\" bloc : " << f.bloc << " titre : " << (f.typeForme == 2 ? "V" : "F");
}

// ---- Readers of the numbered blocks ----

DonneesIndexeesGuides::DonneesIndexeesGuides(nbk::FluxEntreeMemoire *flux, uint64_t decalage)
    : nbk::DonneesIndexeesParNo(flux, decalage), finDonnees(decalage + DonneTailleTotal())
{
}

std::unique_ptr<nbk::TamponMemoire> DonneesIndexeesGuides::Borne(nbk::TamponMemoire const &tampon) const
{
    uint64_t const debut = const_cast<nbk::TamponMemoire &>(tampon).DonnePosition();
    if (debut > finDonnees)
        LanceIndexAbime(u"Index des guides : enregistrement hors de son bloc");
    auto *octets = reinterpret_cast<char *>(tampon.PreteDonneesBrutes() + debut);
    return std::make_unique<nbk::TamponMemoire>(octets, finDonnees - debut, false);
}

std::unique_ptr<nbk::TamponMemoire> DonneesIndexeesGuides::Enregistrement(int no, uint32_t &nbEntrees) const
{
    auto tampon = Borne(*PositionnePourNo(no));
    uint64_t n = 0;
    SerialiseurVarElias::Lis(*tampon, &n);
    if (n > UINT32_MAX)
        LanceIndexAbime(u"Index des guides : nombre d'entrées illisible");
    nbEntrees = uint32_t(n);
    return tampon;
}

std::unique_ptr<nbk::TamponMemoire> DonneesIndexeesGuides::Donnees() const
{
    return Borne(*PositionneAuDebutInfo());
}

void DonneesInfoArticles::LisProchainInfoArticle(nbk::TamponMemoire &tampon,
                                                 RechercheGuidesPropositions::InfoArticle &article)
{
    uint64_t n = 0;
    SerialiseurVarElias::Lis(tampon, &n);
    if (n > tampon.DonneNbOctetsRestants() / kOctetsMinArticle)
        LanceIndexAbime(u"Index des guides : nombre d'entrées d'article au-delà des données");
    for (uint64_t i = 0; i < n; ++i)
        article.Lis(tampon);
}

void DonneesInfoArticles::DonneInfosPourNo(int no, RechercheGuidesPropositions::InfoArticle &article) const
{
    auto const tampon = Borne(*PositionnePourNo(no));
    LisProchainInfoArticle(*tampon, article);
}

void DonneesRechercheGuides::DonneInfosPourNo(int no,
                                              nbk::ListeC<RechercheGuidesPropositions::InfoPourForme> &infos) const
{
    uint32_t n = 0;
    auto const tampon = Enregistrement(no, n);
    if (n > tampon->DonneNbOctetsRestants() / kOctetsMinOccurrence)
        LanceIndexAbime(u"Index des guides : nombre d'occurrences au-delà des données");
    for (uint32_t i = 0; i < n; ++i) {
        RechercheGuidesPropositions::InfoPourForme info;
        info.Lis(*tampon);
        infos.Ajoute(std::move(info));
    }
}
