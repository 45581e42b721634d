/*
 * Holds the language settings of one module, French or English, as a tree of nodes built from one
 * constant table. The constructor creates a node for each row, and the row number serves as index
 * in tableaux[0], as part of the identifier and as eReglage value. The four sub-panels start
 * without a parent until the MetsPanneau methods hang them in the shared panels. Defaut gives the
 * factory values and Valeur adjusts them for a level; DonneJeu gathers them into pairs of node and
 * value, which the public methods return or apply. Recommended settings use Defaut too, but are
 * split by sub-panel.
 */
#include "modules/common/module/ReglagesModule.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace modules {

namespace {

using R = ReglagesModule;

// A change of these settings changes what the analysis reports, as the
// catalogue's thin-space character does.
constexpr unsigned int kImpactAnalyse = 2;
// The kinds of identifier of the two modules' settings (1 is the catalogue's).
constexpr unsigned int kGenreFrancais = 2;
constexpr unsigned int kGenreAnglais = 3;

// Which module places the setting in its tree. It also limits Valeur: the other module keeps the
// default at each level.
enum class Montre : uint8_t { Partout, Francais, Anglais };

// One row of the table. A row's number must equal its eReglage value, since the code goes from one
// to the other by a plain cast.
struct Description {
    TypeReglage type;
    // Must be a row placed earlier in the table, because the constructor reads the parent's node
    // from those already created.
    R::eReglage parent; // kNbReglages: the node stands alone
    // Empty for the sub-panels, whose title the constructor replaces with the name of the
    // language.
    std::string_view titre;
    // The key differs by language so that the two modules' values stay apart. It is null for
    // sub-panels and for the values of a list, whose nodes are created without a key.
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
    {kReglageBooleen, R::kConventions, "Tiret (–) plutôt qu’un trait d’union entre deux espaces",
     "reglages.fr.typo.tirets", "reglages.en.typo.tirets", Montre::Partout},
}};

// Reads the table, not the node, so it can be used in the constructor before the node exists.
bool EstPanneau(R::eReglage r)
{
    return kDescriptions[r].type == kReglagePanneauLangue;
}

// The sub-panel a setting stands in.
R::eReglage SousPanneauDe(R::eReglage r)
{
    // Climbs by the table's parents: a value of the quotation mark list goes through kGuillemets
    // and kConventions to kPanneauConventions. The table names a parent even for a setting left
    // unplaced in the tree, so callers that care must look at the node as well.
    while (!EstPanneau(r) && kDescriptions[r].parent != R::kNbReglages)
        r = kDescriptions[r].parent;
    return r;
}

// Walks the real tree, so the result depends on whether the sub-panels have been hung yet. A node
// counts as being under itself, and a null node is under nothing.
bool Sous(Reglage const *noeud, Reglage const *ancetre)
{
    for (Reglage const *n = noeud; n != nullptr; n = n->DonneParent())
        if (n == ancetre)
            return true;
    return false;
}

} // namespace

// Creates all the nodes in a single pass over the table, for either language. Any language other
// than French takes the English keys, titles and identifiers.
ReglagesModule::ReglagesModule(eLangue langue)
    : ReglagesMonolinguesNeutres(langue),
      accent(static_cast<eAccentPrononciation>(langue == eLangue::Francais ? 1 : 3))
{
    bool const francais = langue == eLangue::Francais;
    unsigned int const genre = francais ? kGenreFrancais : kGenreAnglais;
    char const *const domaine = francais ? "LingFR" : "LingEN";
    // The reference t stays valid because no other table is added while it is in use.
    tableaux.emplace_back();
    Tableau &t = tableaux[0];
    t.reserve(kNbReglages);
    for (std::size_t i = 0; i < kNbReglages; ++i) {
        auto const r = static_cast<eReglage>(i);
        Description const &d = kDescriptions[i];
        // The row number is part of the identifier, so inserting a row in the middle changes the
        // identifiers of those that follow. The kind keeps equal rows of the two languages apart.
        IdReglage const id(genre, 0, static_cast<unsigned int>(i));
        std::string_view const titre = EstPanneau(r) ? (francais ? "Français" : "Anglais") : d.titre;
        ChaineLocalisable const titreLocalisable(titre, std::string_view(), domaine);
        // For a setting limited to one language, the two comparisons must agree: in the English
        // module an English setting gives false == false, hence shown, and a French one true ==
        // false, hence not.
        bool const montre = d.montre == Montre::Partout || (d.montre == Montre::Francais) == francais;
        // A null parent has two meanings: a sub-panel waiting to be hung, or a setting that
        // belongs to the other language. The node is created in both cases, since skipping it
        // would shift each later index.
        Reglage *parent = d.parent == kNbReglages || !montre ? nullptr : t[d.parent];
        char const *cle = francais ? d.cleFr : d.cleEn;
        switch (d.type) {
        case kReglageBooleen:
        case kReglageBooleenDependants:
            // Defaut depends on DonneLangue, which can answer here because the base was
            // constructed with the language first.
            t.push_back(new ReglageDeTypeBooleen(id, d.type, titreLocalisable, parent, ChaineLocalisable(),
                                                 kImpactAnalyse, cle, Defaut(r) != 0, 0,
                                                 Reglage::kSynchroCommeParent));
            break;
        case kReglageChoixListe:
            // The stored integer is the number of the chosen value, 0, 1 or 2 for the quotation
            // marks, not the row of that value.
            t.push_back(new ReglageDeTypeEntier(id, d.type, titreLocalisable, parent, ChaineLocalisable(),
                                                kImpactAnalyse, cle, Defaut(r), 0, Reglage::kSynchroCommeParent));
            break;
        // These nodes get an impact of 0 and no key, unlike the switches and the list above.
        default:
            // Panels carry their language, values of a choice their number.
            t.push_back(new ReglageDeTypeEntier(id, d.type, titreLocalisable, parent, ChaineLocalisable(), 0, nullptr,
                                                Defaut(r), 0, Reglage::kSynchroCommeParent));
            break;
        }
    }
    // Comes last, once the table holds all its nodes.
    CreeMapReglagesParCle();
}

// The base copies the tables in order, so every setting keeps its place.
ReglagesModule::ReglagesModule(ReglagesModule const &autre) : ReglagesMonolinguesNeutres(autre), accent(autre.accent)
{
    // The accent is copied above because it belongs to this class, while the tables come from the
    // base. The map by key is then made for the new object.
    CreeMapReglagesParCle();
}

// Differs from the plain copy only in handing correspondance to the base, which does the copying
// of the tables.
ReglagesModule::ReglagesModule(ReglagesModule const &autre, Correspondance &correspondance)
    : ReglagesMonolinguesNeutres(autre, correspondance), accent(autre.accent)
{
    CreeMapReglagesParCle();
}

// Accepts only the two accents of the module's language and otherwise leaves the choice as it was:
// the English module takes 3 or 4 and ignores 2.
void ReglagesModule::MetsAccentPrononciation(eAccentPrononciation choisi)
{
    int const premier = DonneLangue() == eLangue::Francais ? 1 : 3;
    if (choisi == premier || choisi == premier + 1)
        accent = choisi;
}

// Swaps the two accents of the language: French goes from 1 to 2, then back to 1. Anything but the
// first accent leads to the first, so the result always belongs to the pair.
void ReglagesModule::BasculeAccentPrononciation()
{
    int const premier = DonneLangue() == eLangue::Francais ? 1 : 3;
    accent = static_cast<eAccentPrononciation>(accent == premier ? premier + 1 : premier);
}

ReglagesModule::~ReglagesModule() = default;

// Copies through the derived type, so the accent follows when the caller holds only a
// ReglagesMonolingues. The caller owns the result.
std::unique_ptr<ReglagesMonolingues> ReglagesModule::Clone(Correspondance &correspondance) const
{
    return std::make_unique<ReglagesModule>(*this, correspondance);
}

std::unique_ptr<ReglagesMonolingues> ReglagesModule::Clone() const
{
    return std::make_unique<ReglagesModule>(*this);
}

// The single source of initial values, used by the constructor, by Valeur and by the recommended
// settings. A setting not named in the switch gets 1, so a new switch is on unless it is added to
// the cases giving 0.
int ReglagesModule::Defaut(eReglage r) const
{
    switch (r) {
    case kPanneauEspaces:
    case kPanneauConventions:
    case kPanneauMajuscules:
    case kPanneauGeneral:
        // The value of a sub-panel is its language's number, not an on or off state.
        return static_cast<int>(DonneLangue());
    case kFineDansGuillemets:
    case kTirets:
    // Straight quotes and apostrophes are how most English is typed: their
    // typographic forms are suggested only when the user asks for them.
    case kGuillemetsTypographiques:
        return 0;
    // The result is one of the numbers that the three cases below give to the list's values, and
    // must stay in step with them.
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

// Starts from the default and changes only what the level is about, so an unlisted setting is the
// same at each level. It computes a value and leaves the nodes alone.
int ReglagesModule::Valeur(eReglage r, eNiveau niveau) const
{
    using N = eNiveau;
    int const defaut = Defaut(r);
    Montre const montre = kDescriptions[r].montre;
    bool const francais = DonneLangue() == eLangue::Francais;
    // What the other language alone shows keeps its default: no level of
    // this one is about it.
    if (niveau == N::Defaut || (montre != Montre::Partout && (montre == Montre::Francais) != francais))
        return defaut;
    bool const informel = niveau == N::Informel;
    // Used by the dashes alone: careful writing otherwise has the same values as the default
    // level.
    bool const soigne = niveau == N::Soigne;
    bool const maximale = niveau == N::SensibiliteMaximale;
    bool const minimale = niveau == N::SensibiliteMinimale;
    switch (r) {
    // The ordinary non-breaking space, which every keyboard types, is enough
    // for informal writing.
    case kFineAvantPonctuation:
        return informel ? 0 : defaut;
    // The strictest typography: thin spaces inside « » as well.
    case kFineDansGuillemets:
        return maximale ? 1 : defaut;
    // The least sensitive level reports no typographic convention at all.
    case kConventions:
        // The settings below it are not all covered by this line; those that must change at this
        // level have their own cases.
        return minimale ? 0 : defaut;
    // Informal writing keeps what the keyboard types: straight apostrophes
    // and quotation marks, "oe", "...", unaccented capitals.
    case kApostropheTypographique:
    case kLigatures:
    case kPointsDeSuspension:
    case kMajusculesAccentuees:
        return informel || minimale ? 0 : defaut;
    case kGuillemets:
        // 2 is the number Defaut gives to kGuillemetsDroits, the straight marks. In French this
        // replaces 0, in English 1.
        return informel || minimale ? 2 : defaut;
    // English: the typographic apostrophe and quotation marks are asked for
    // only by the most sensitive level.
    case kGuillemetsTypographiques:
        return maximale ? 1 : defaut;
    // The families that judge by the context alone are the likeliest to
    // report a correct text: the least sensitive level leaves them out.
    case kHomophones:
    case kConfusions:
        return minimale ? 0 : defaut;
    // Careful writing sets its dashes.
    case kTirets:
        // The default is 0 in both languages, so these two levels are the only ones to turn the
        // dashes on.
        return soigne || maximale ? 1 : defaut;
    default:
        break;
    }
    return defaut;
}

// Builds the complete set for a level without applying it. Settings the other language shows are
// included with their default, so applying the set also resets those.
ReglagesMonolingues::JeuDeReglages ReglagesModule::DonneJeu(eNiveau niveau) const
{
    JeuDeReglages jeu;
    for (std::size_t i = 0; i < kNbReglages; ++i) {
        auto const r = static_cast<eReglage>(i);
        Reglage *const reglage = tableaux[0][i];
        // Only nodes that carry a user's choice enter the set. Sub-panels and the values of a list
        // have fixed numbers that a level must not overwrite.
        switch (kDescriptions[i].type) {
        case kReglageBooleen:
        case kReglageBooleenDependants:
            // The comparison makes the value a bool, while the list below passes an int, matching
            // the type each node was created with.
            jeu.emplace_back(reglage, Valeur(r, niveau) != 0);
            break;
        case kReglageChoixListe:
            jeu.emplace_back(reglage, Valeur(r, niveau));
            break;
        default:
            break;
        }
    }
    return jeu;
}

// Hangs one sub-panel in a shared panel. A null panel is ignored, and a sub-panel that already has
// a parent stays where it is, so it is not added under a second one.
void ReglagesModule::Accroche(Reglage *panneau, eReglage sousPanneau)
{
    Reglage *const sous = tableaux[0][sousPanneau];
    if (panneau != nullptr && sous->DonneParent() == nullptr)
        panneau->AjouteEnfant(sous);
}

// This method and the three after it each place one sub-panel. Until they are called, the
// recommended sets for it carry panel identifier 0.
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

// The catalogue is not needed, since the values come from the level alone; the same holds for the
// four other methods that return a set.
ReglagesMonolingues::JeuDeReglages ReglagesModule::DonneJeuDeReglagesDeDefaut(ReglagesLing &)
{
    return DonneJeu(eNiveau::Defaut);
}

void ReglagesModule::ReglagesDeDefaut(ReglagesLing &catalogue)
{
    // Goes through the method above rather than DonneJeu directly, so both give the same set.
    jeux_de_reglages::AppliqueJeuDeReglages(DonneJeuDeReglagesDeDefaut(catalogue));
}

ReglagesMonolingues::JeuDeReglages ReglagesModule::DonneJeuSensibiliteMaximale(ReglagesLing &)
{
    return DonneJeu(eNiveau::SensibiliteMaximale);
}

ReglagesMonolingues::JeuDeReglages ReglagesModule::DonneJeuSensibiliteMinimale(ReglagesLing &)
{
    return DonneJeu(eNiveau::SensibiliteMinimale);
}

ReglagesMonolingues::JeuDeReglages ReglagesModule::DonneJeuUsageSoigne(ReglagesLing &)
{
    return DonneJeu(eNiveau::Soigne);
}

ReglagesMonolingues::JeuDeReglages ReglagesModule::DonneJeuUsageInformel(ReglagesLing &)
{
    return DonneJeu(eNiveau::Informel);
}

// Unlike the methods that return a set, this one and the next three change the settings at once.
void ReglagesModule::SensibiliteMaximale(ReglagesLing &)
{
    jeux_de_reglages::AppliqueJeuDeReglages(DonneJeu(eNiveau::SensibiliteMaximale));
}

void ReglagesModule::SensibiliteMinimale(ReglagesLing &)
{
    jeux_de_reglages::AppliqueJeuDeReglages(DonneJeu(eNiveau::SensibiliteMinimale));
}

void ReglagesModule::UsageSoigne(ReglagesLing &)
{
    jeux_de_reglages::AppliqueJeuDeReglages(DonneJeu(eNiveau::Soigne));
}

void ReglagesModule::UsageInformel(ReglagesLing &)
{
    jeux_de_reglages::AppliqueJeuDeReglages(DonneJeu(eNiveau::Informel));
}

// Returns the default values grouped by sub-panel, one set for each that noeud concerns. Without a
// node, all four are returned. Nothing is applied here.
ReglagesMonolingues::EnsembleJeuxDeReglages ReglagesModule::DonneJeuDeReglagesConseilles(ReglagesLing &catalogue,
                                                                                         Reglage *noeud)
{
    EnsembleJeuxDeReglages ensemble;
    for (eReglage const panneau : {kPanneauEspaces, kPanneauConventions, kPanneauMajuscules, kPanneauGeneral}) {
        Reglage *const sousPanneau = tableaux[0][panneau];
        // Keeps a sub-panel that lies under the node, when a whole shared panel is asked for, and
        // one that contains it, when a single setting is. In the second case the set covers the
        // whole sub-panel, not just that setting.
        if (noeud != nullptr && !Sous(sousPanneau, noeud) && !Sous(noeud, sousPanneau))
            continue;
        JeuDeReglages jeu;
        // For kPanneauEspaces the French module collects three switches, on, on and off; the
        // English one collects only kEspaces, as the two thin-space settings have no parent there.
        for (std::size_t i = 0; i < kNbReglages; ++i) {
            auto const r = static_cast<eReglage>(i);
            TypeReglage const type = kDescriptions[i].type;
            // A setting left unplaced (the other language's) belongs to no panel.
            if (EstPanneau(r) || SousPanneauDe(r) != panneau || tableaux[0][i]->DonneParent() == nullptr)
                continue;
            if (type == kReglageBooleen || type == kReglageBooleenDependants)
                jeu.emplace_back(tableaux[0][i], Defaut(r) != 0);
            else if (type == kReglageChoixListe)
                jeu.emplace_back(tableaux[0][i], Defaut(r));
        }
        // The identifier is that of the shared panel above the sub-panel. It is 0 when the
        // sub-panel has not been hung, or when the catalogue finds no identifier for its parent.
        Reglage const *const partage = sousPanneau->DonneParent();
        IdPanneauReglages const id = partage != nullptr
                                         ? catalogue.DonneIdPanneau(partage).value_or(static_cast<IdPanneauReglages>(0))
                                         : static_cast<IdPanneauReglages>(0);
        ensemble.emplace_back(id, std::move(jeu));
    }
    return ensemble;
}

// Applies the sets built above with the same rule for noeud, so a null node restores the four
// sub-panels.
void ReglagesModule::ReglagesConseilles(ReglagesLing &catalogue, Reglage *noeud)
{
    jeux_de_reglages::AppliqueEnsembleJeuDeReglages(DonneJeuDeReglagesConseilles(catalogue, noeud));
}

} // namespace modules
