#include "modules/common/module/ReglagesModule.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "libcorekit/foundation/ChaineLocalisable.h"

namespace modules {

namespace {

using R = ReglagesModule;

// A change of these settings changes what the analysis reports, as the
// catalogue's thin-space character does.
constexpr unsigned int kImpactAnalyse = 2;
// The kinds of identifier of the two modules' settings (1 is the catalogue's).
constexpr unsigned int kGenreFrancais = 2;
constexpr unsigned int kGenreAnglais = 3;

enum class Montre : uint8_t { Partout, Francais, Anglais };

struct Description {
    TypeReglage type;
    R::eReglage parent; // kNbReglages: the node stands alone
    std::string_view titre;
    char const *cleFr;
    char const *cleEn;
    // The module that shows it; the other keeps the node, unplaced.
    Montre montre;
};

// One line per setting, in the order of eReglage. Titles are French (the
// identity of the catalogues); the sub-panels take the language's name.
constexpr std::array<Description, R::kNbReglages> kDescriptions = {{
    {kReglagePanneauLangue, R::kNbReglages, "", nullptr, nullptr, Montre::Partout},
    {kReglageBooleenDependants, R::kPanneauEspaces, "Vérifier les espaces autour de la ponctuation",
     "reglages.fr.typo.espaces", "reglages.en.typo.espaces", Montre::Partout},
    {kReglageBooleen, R::kEspaces, "Espace fine insécable avant «\u00A0;\u00A0», «\u00A0!\u00A0» et «\u00A0?\u00A0»",
     "reglages.fr.typo.espaceFineAvantPonctuation", "reglages.en.typo.espaceFineAvantPonctuation", Montre::Francais},
    {kReglageBooleen, R::kEspaces, "Espace fine insécable à l’intérieur des guillemets «\u00A0»",
     "reglages.fr.typo.espaceFineDansGuillemets", "reglages.en.typo.espaceFineDansGuillemets", Montre::Francais},
    {kReglagePanneauLangue, R::kNbReglages, "", nullptr, nullptr, Montre::Partout},
    {kReglageBooleenDependants, R::kPanneauConventions, "Vérifier les conventions typographiques",
     "reglages.fr.typo.conventions", "reglages.en.typo.conventions", Montre::Partout},
    {kReglageBooleen, R::kConventions, "Apostrophe typographique (’)", "reglages.fr.typo.apostropheTypographique",
     "reglages.en.typo.apostropheTypographique", Montre::Partout},
    {kReglageChoixListe, R::kConventions, "Guillemets\u00A0:", "reglages.fr.typo.guillemets", "reglages.en.typo.guillemets",
     Montre::Partout},
    {kReglageValeurListe, R::kGuillemets, "«\u00A0» (français)", nullptr, nullptr, Montre::Partout},
    {kReglageValeurListe, R::kGuillemets, "“ ” (anglais)", nullptr, nullptr, Montre::Partout},
    {kReglageValeurListe, R::kGuillemets, "\" (droits, sans correction)", nullptr, nullptr, Montre::Partout},
    {kReglageBooleen, R::kConventions, "Ligatures «\u00A0œ\u00A0» et «\u00A0æ\u00A0»", "reglages.fr.typo.ligatures",
     "reglages.en.typo.ligatures", Montre::Partout},
    {kReglageBooleen, R::kConventions, "Points de suspension en un caractère (…)", "reglages.fr.typo.pointsDeSuspension",
     "reglages.en.typo.pointsDeSuspension", Montre::Partout},
    {kReglageBooleen, R::kConventions, "Accents sur les majuscules", "reglages.fr.typo.majusculesAccentuees",
     "reglages.en.typo.majusculesAccentuees", Montre::Francais},
    {kReglagePanneauLangue, R::kNbReglages, "", nullptr, nullptr, Montre::Partout},
    {kReglageBooleen, R::kPanneauMajuscules, "Majuscule en début de phrase", "reglages.fr.langue.majuscules",
     "reglages.en.langue.majuscules", Montre::Partout},
    {kReglagePanneauLangue, R::kNbReglages, "", nullptr, nullptr, Montre::Partout},
    {kReglageBooleen, R::kPanneauGeneral, "Signaler les mots répétés", "reglages.fr.langue.motsRepetes",
     "reglages.en.langue.motsRepetes", Montre::Partout},
    {kReglageBooleen, R::kConventions, "Proposer les apostrophes et guillemets typographiques (’ “ ”)",
     "reglages.fr.typo.guillemetsTypographiques", "reglages.en.typo.guillemetsTypographiques", Montre::Anglais},
    {kReglageBooleenDependants, R::kPanneauGeneral, "Grammaire", "reglages.fr.grammaire", "reglages.en.grammaire",
     Montre::Partout},
    {kReglageBooleen, R::kGrammaire, "Accords dans le groupe du nom", "reglages.fr.grammaire.accordGroupeNom",
     "reglages.en.grammaire.accordGroupeNom", Montre::Partout},
    {kReglageBooleen, R::kGrammaire, "Accord du verbe avec son sujet", "reglages.fr.grammaire.accordSujetVerbe",
     "reglages.en.grammaire.accordSujetVerbe", Montre::Partout},
    {kReglageBooleen, R::kGrammaire, "Participe passé ou infinitif", "reglages.fr.grammaire.participes",
     "reglages.en.grammaire.participes", Montre::Francais},
    {kReglageBooleen, R::kGrammaire, "Homophones", "reglages.fr.grammaire.homophones",
     "reglages.en.grammaire.homophones", Montre::Francais},
    {kReglageBooleen, R::kGrammaire, "«\u00A0a\u00A0» ou «\u00A0an\u00A0» selon le son du mot suivant",
     "reglages.fr.grammaire.articleIndefini", "reglages.en.grammaire.articleIndefini", Montre::Anglais},
    {kReglageBooleen, R::kGrammaire, "Forme du verbe après un modal ou un auxiliaire",
     "reglages.fr.grammaire.formesVerbales", "reglages.en.grammaire.formesVerbales", Montre::Anglais},
    {kReglageBooleen, R::kGrammaire, "Mots confondus selon le contexte", "reglages.fr.grammaire.confusions",
     "reglages.en.grammaire.confusions", Montre::Anglais},
}};

bool EstPanneau(R::eReglage r)
{
    return kDescriptions[r].type == kReglagePanneauLangue;
}

} // namespace

ReglagesModule::ReglagesModule(eLangue langue) : ReglagesMonolinguesNeutres(langue)
{
    bool const francais = langue == eLangue::Francais;
    unsigned int const genre = francais ? kGenreFrancais : kGenreAnglais;
    char const *const domaine = francais ? "LingFR" : "LingEN";
    tableaux.emplace_back();
    Tableau &t = tableaux[0];
    t.reserve(kNbReglages);
    for (std::size_t i = 0; i < kNbReglages; ++i) {
        auto const r = static_cast<eReglage>(i);
        Description const &d = kDescriptions[i];
        IdReglage const id(genre, 0, static_cast<unsigned int>(i));
        std::string_view const titre = EstPanneau(r) ? (francais ? "Français" : "Anglais") : d.titre;
        ChaineLocalisable const titreLocalisable(titre, std::string_view(), domaine);
        bool const montre = d.montre == Montre::Partout || (d.montre == Montre::Francais) == francais;
        Reglage *parent = d.parent == kNbReglages || !montre ? nullptr : t[d.parent];
        char const *cle = francais ? d.cleFr : d.cleEn;
        switch (d.type) {
        case kReglageBooleen:
        case kReglageBooleenDependants:
            t.push_back(new ReglageDeTypeBooleen(id, d.type, titreLocalisable, parent, ChaineLocalisable(),
                                                 kImpactAnalyse, cle, Defaut(r) != 0, 0,
                                                 Reglage::kSynchroCommeParent));
            break;
        case kReglageChoixListe:
            t.push_back(new ReglageDeTypeEntier(id, d.type, titreLocalisable, parent, ChaineLocalisable(),
                                                kImpactAnalyse, cle, Defaut(r), 0, Reglage::kSynchroCommeParent));
            break;
        default:
            // Panels carry their language, values of a choice their number.
            t.push_back(new ReglageDeTypeEntier(id, d.type, titreLocalisable, parent, ChaineLocalisable(), 0, nullptr,
                                                Defaut(r), 0, Reglage::kSynchroCommeParent));
            break;
        }
    }
    CreeMapReglagesParCle();
}

// The base copies the tables in order, so every setting keeps its place.
ReglagesModule::ReglagesModule(ReglagesModule const &autre) : ReglagesMonolinguesNeutres(autre)
{
    CreeMapReglagesParCle();
}

ReglagesModule::ReglagesModule(ReglagesModule const &autre, Correspondance &correspondance)
    : ReglagesMonolinguesNeutres(autre, correspondance)
{
    CreeMapReglagesParCle();
}

ReglagesModule::~ReglagesModule() = default;

std::unique_ptr<ReglagesMonolingues> ReglagesModule::Clone(Correspondance &correspondance) const
{
    return std::make_unique<ReglagesModule>(*this, correspondance);
}

std::unique_ptr<ReglagesMonolingues> ReglagesModule::Clone() const
{
    return std::make_unique<ReglagesModule>(*this);
}

int ReglagesModule::Defaut(eReglage r) const
{
    switch (r) {
    case kPanneauEspaces:
    case kPanneauConventions:
    case kPanneauMajuscules:
    case kPanneauGeneral:
        return static_cast<int>(DonneLangue());
    case kFineDansGuillemets:
    // Straight quotes and apostrophes are how most English is typed: their
    // typographic forms are suggested only when the user asks for them.
    case kGuillemetsTypographiques:
        return 0;
    case kGuillemets:
        // « » in French, “ ” in English.
        return DonneLangue() == eLangue::Francais ? 0 : 1;
    case kGuillemetsFrancais:
        return 0;
    case kGuillemetsAnglais:
        return 1;
    case kGuillemetsDroits:
        return 2;
    default:
        break;
    }
    return 1;
}

void ReglagesModule::Accroche(Reglage *panneau, eReglage sousPanneau)
{
    Reglage *const sous = tableaux[0][sousPanneau];
    if (panneau != nullptr && sous->DonneParent() == nullptr)
        panneau->AjouteEnfant(sous);
}

void ReglagesModule::MetsPanneauTypoEspaces(Reglage *panneau)
{
    Accroche(panneau, kPanneauEspaces);
}

void ReglagesModule::MetsPanneauTypoConventions(Reglage *panneau)
{
    Accroche(panneau, kPanneauConventions);
}

void ReglagesModule::MetsPanneauMajuscules(Reglage *panneau)
{
    Accroche(panneau, kPanneauMajuscules);
}

void ReglagesModule::MetsPanneauLangueGeneral(Reglage *panneau)
{
    Accroche(panneau, kPanneauGeneral);
}

ReglagesMonolingues::JeuDeReglages ReglagesModule::DonneJeuDeReglagesDeDefaut(ReglagesLing &)
{
    JeuDeReglages jeu;
    for (std::size_t i = 0; i < kNbReglages; ++i) {
        auto const r = static_cast<eReglage>(i);
        Reglage *const reglage = tableaux[0][i];
        switch (kDescriptions[i].type) {
        case kReglageBooleen:
        case kReglageBooleenDependants:
            jeu.emplace_back(reglage, Defaut(r) != 0);
            break;
        case kReglageChoixListe:
            jeu.emplace_back(reglage, Defaut(r));
            break;
        default:
            break;
        }
    }
    return jeu;
}

void ReglagesModule::ReglagesDeDefaut(ReglagesLing &catalogue)
{
    jeux_de_reglages::AppliqueJeuDeReglages(DonneJeuDeReglagesDeDefaut(catalogue));
}

} // namespace modules
