// The saved forms of a criteria tree: token list, text form, text form with its
// query and display options, property tree. Favourites, window states and page
// links keep them, so every token and key stays as it is and older forms still
// read.

#include <algorithm>
#include <vector>

#include <QLoggingCategory>

#include <boost/property_tree/exceptions.hpp>
#include <boost/property_tree/ptree.hpp>

#include "libcorekit/lexicon/Jetoniseur.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/SauvegardeRequete_p.h"

// Writes a tree of criteria as a flat token list or as a property tree, and reads both back. Each
// criterion writes a common header of type, active flag and identifier, then its own part: a group
// its operator and children, a simple criterion its named parameters. Reading mirrors this: a
// static Deserialise picks the class from the type, reads the header and hands over to
// DeserialiseInterne, which for a group calls Deserialise again for each child. Both readers share
// a depth counter per thread, which bounds the nesting and tells the outermost call, where the
// size of the whole query is checked. The text forms are the token list joined into one string,
// with or without two option lists.
Q_LOGGING_CATEGORY(lcSauvegardeRequete, "quorvel.parlance.requetes.sauvegarde", QtWarningMsg)

using sauvegarde_requete::DecimalUni;
using sauvegarde_requete::DepuisUtf8;
using sauvegarde_requete::EnUtf8;

namespace {

// The property tree reader compares with its own narrow copies of these two names, so a change
// here must be made there as well.
constexpr char16_t kTypeGroupeSR[] = u"Groupe";
constexpr char16_t kTypeSimpleSR[] = u"Simple";
// The dots are path separators to the property tree: this names the node TypeCritere inside the
// node CritereRechercheAvancee.
constexpr char kCleTypeSR[] = "CritereRechercheAvancee.TypeCritere";
constexpr char kCleActifSR[] = "CritereRechercheAvancee.EstActif";
constexpr char kCleIdentSR[] = "CritereRechercheAvancee.Identificateur";
constexpr char kCleOperateurSR[] = "CritereRechercheAvancee.CritereGroupeRechercheAvancee.OperateurLogique";
constexpr char kCleNbCriteresSR[] = "CritereRechercheAvancee.CritereGroupeRechercheAvancee.NombreCriteres";
constexpr char kCleCriteresSR[] = "CritereRechercheAvancee.CritereGroupeRechercheAvancee.Criteres";
constexpr char kCleNbParametresSR[] = "CritereRechercheAvancee.CritereSimpleRechercheAvancee.NombreParametres";
constexpr char kCleParametresSR[] = "CritereRechercheAvancee.CritereSimpleRechercheAvancee.Parametres";

// The depth of the group being read on this thread: a link or a favourite may
// nest groups without end, and each level is a frame of the reader.
thread_local unsigned int tProfondeurLectureSR = 0;

// Counts one level for as long as it lives. The destructor takes the level back on early returns
// and when an exception passes through, so the next read on the thread starts from 0 again. A copy
// would take back a level it never added, hence the deleted copies.
struct StProfondeurSR {
    StProfondeurSR() { ++tProfondeurLectureSR; }
    ~StProfondeurSR() { --tProfondeurLectureSR; }
    StProfondeurSR(StProfondeurSR const &) = delete;
    StProfondeurSR &operator=(StProfondeurSR const &) = delete;
    // The outermost criterion is at depth 1, and a depth equal to the maximum is still read.
    bool TropProfond() const { return tProfondeurLectureSR > kProfondeurMaxRequete; }
};

// Any other name, an empty one included, gives kAucun rather than a failure, so the group is still
// read.
CritereGroupeRechercheAvancee::eTypeOperateurLogique OperateurPourNomSR(UniChaine const &nom)
{
    using Op = CritereGroupeRechercheAvancee::eTypeOperateurLogique;
    if (nom == UniChaine(u"Conjonction"))
        return Op::kEt;
    if (nom == UniChaine(u"Disjonction"))
        return Op::kOu;
    return Op::kAucun;
}

std::string TexteArbreSR(boost::property_tree::ptree const &arbre, char const *chemin)
{
    // A missing node and an empty one both come out as an empty string, and the readers treat them
    // alike.
    boost::optional<std::string> const t = arbre.get_optional<std::string>(chemin);
    return t ? *t : std::string();
}

// Appends an unnamed element to the list at that path, after those already there.
void AjouteAListeSR(boost::property_tree::ptree &arbre, char const *chemin, boost::property_tree::ptree element)
{
    boost::property_tree::ptree *liste = nullptr;
    // The existing list must be looked up first: put_child replaces a node already at that path,
    // so calling it each time would leave nothing but the last element.
    if (boost::optional<boost::property_tree::ptree &> l = arbre.get_child_optional(chemin))
        liste = &*l;
    else
        liste = &arbre.put_child(chemin, boost::property_tree::ptree());
    liste->push_back({std::string(), std::move(element)});
}

// The text of one token of a joined form.
UniChaine JoinsSR(std::vector<UniChaine> const &jetons)
{
    // The separator and the flag must agree with SepareSR. Joined texts are themselves joined
    // again as tokens, so splitting has to give back each token exactly, even one that contains a
    // "|".
    return UniChaineJoindre(UniChaine(u"|"), jetons, true);
}

std::vector<UniChaine> SepareSR(UniChaine const &texte)
{
    return UniChaineJetonise(texte, u'|', true, true);
}

// The whole tree, refused when its simple criteria could not be numbered apart.
std::shared_ptr<CritereRechercheAvancee> ControleTailleSR(std::shared_ptr<CritereRechercheAvancee> critere,
                                                           unsigned int nbSimples)
{
    // A query over the limit is refused whole, not cut short; one exactly at the limit passes. A
    // null criterion goes through unchanged and without a warning.
    if (critere && nbSimples > kNbMaxCriteresSimplesRequete) {
        qCWarning(lcSauvegardeRequete) << "saved query of" << nbSimples << "simple criteria refused: at most"
                                       << kNbMaxCriteresSimplesRequete;
        return nullptr;
    }
    return critere;
}

// The parameters of a simple criterion by name: the table's own order hangs on
// its history (the same criterion read back from its text could write its
// parameters in another order), so the saved forms, which favourites, states
// and history entries compare as texts, follow the names.
std::vector<CritereSimpleRechercheAvancee::TableParametres::Element const *>
ParametresParNomSR(CritereSimpleRechercheAvancee::TableParametres const &parametres)
{
    // These point into the table itself, so the table must not change while the result is in use.
    std::vector<CritereSimpleRechercheAvancee::TableParametres::Element const *> tries;
    tries.reserve(parametres.Taille());
    for (auto const &p : parametres)
        tries.push_back(&p);
    std::sort(tries.begin(), tries.end(), [](auto const *a, auto const *b) { return a->first < b->first; });
    return tries;
}

} // namespace

// ---- Tokens ----

void CritereRechercheAvancee::Serialise(Jetons &jetons, UniChaine const &nomType) const
{
    // The reader takes these three tokens by position, so their order is part of the saved form.
    // An active simple criterion starts with "Simple", "1" and its identifier.
    jetons.push_back(nomType);
    jetons.push_back(UniChaine(actif ? u"1" : u"0"));
    jetons.push_back(ident);
}

void CritereGroupeRechercheAvancee::Serialise(Jetons &jetons) const
{
    CritereRechercheAvancee::Serialise(jetons, UniChaine(kTypeGroupeSR));
    jetons.push_back(DonneChaineOperateurLogique());
    // Null children are not written, so they must not be counted: a group of three with one null
    // writes 2. The list has no closing token, and this count alone tells the reader where the
    // group ends.
    uint64_t nb = 0;
    for (auto const &c : enfants)
        nb += c ? 1 : 0;
    jetons.push_back(DecimalUni(static_cast<uint32_t>(nb & 0xFFFFFFFFu)));
    for (auto const &c : enfants)
        if (c)
            c->Serialise(jetons);
}

void CritereSimpleRechercheAvancee::Serialise(Jetons &jetons) const
{
    CritereRechercheAvancee::Serialise(jetons, UniChaine(kTypeSimpleSR));
    jetons.push_back(DecimalUni(static_cast<uint32_t>(parametres.Taille() & 0xFFFFFFFFu)));
    for (auto const *p : ParametresParNomSR(parametres)) {
        jetons.push_back(p->first);
        // A value writes its own tokens, however many it needs, so the number written above counts
        // parameters and not tokens.
        p->second.Serialise(jetons);
    }
}

std::shared_ptr<CritereRechercheAvancee> CritereRechercheAvancee::Deserialise(Jetons::const_iterator &courant,
                                                                             Jetons::const_iterator const &fin)
{
    StProfondeurSR profondeur;
    // Depth 1 means this call was not made by a group being read. The size check at the end is
    // done there, once for the whole tree.
    bool const racine = tProfondeurLectureSR == 1;
    if (courant == fin)
        return nullptr;
    UniChaine const &type = *courant++;
    std::shared_ptr<CritereRechercheAvancee> critere;
    if (type == UniChaine(kTypeGroupeSR))
        critere = std::make_shared<CritereGroupeRechercheAvancee>();
    else if (type == UniChaine(kTypeSimpleSR))
        critere = std::make_shared<CritereSimpleRechercheAvancee>();
    else
        return nullptr;
    // A criterion nested too deep comes back null, and the group above leaves it out instead of
    // failing.
    if (profondeur.TropProfond())
        return nullptr;
    // A list that stops early is not an error: the flag or identifier it lacks keeps the value the
    // new criterion was built with.
    if (courant != fin) {
        critere->MetsEstActif((courant++)->DonneEntier() != 0);
        if (courant != fin)
            critere->ident = *courant++;
    }
    critere->DeserialiseInterne(courant, fin);
    if (!racine)
        return critere;
    // Counted in a statement of its own because the next line moves critere away. Within one call
    // the order of the arguments is not fixed, and the pointer could already be empty.
    unsigned int const nbSimples = critere->CompteCriteresSimples();
    return ControleTailleSR(std::move(critere), nbSimples);
}

void CritereGroupeRechercheAvancee::DeserialiseInterne(Jetons::const_iterator &courant,
                                                       Jetons::const_iterator const &fin)
{
    if (courant == fin)
        return;
    operateur = OperateurPourNomSR(*courant++);
    if (courant == fin)
        return;
    int const n = (courant++)->DonneEntier();
    // Each turn consumes at least one token, the child's type, so a huge count in a damaged text
    // stops at the end of the list. A negative count reads no child. A child that comes back null
    // uses up its turn but is not added.
    for (int i = 0; i < n && courant != fin; ++i)
        if (std::shared_ptr<CritereRechercheAvancee> enfant = CritereRechercheAvancee::Deserialise(courant, fin))
            enfants.Ajoute(std::move(enfant));
}

void CritereSimpleRechercheAvancee::DeserialiseInterne(Jetons::const_iterator &courant,
                                                       Jetons::const_iterator const &fin)
{
    if (courant != fin) {
        int const n = (courant++)->DonneEntier();
        for (int i = 0; i < n && courant != fin; ++i) {
            UniChaine const &nom = *courant++;
            // The value's reader moves the shared iterator past its own tokens, which leaves it on
            // the next name. If a name comes twice, the later value replaces the earlier one.
            parametres[nom] = ValeurRechercheAvancee::Deserialise(courant, fin);
        }
    }
    AjusteIdentificateursApresSerialisation();
}

// Run at the end of both readers, once the parameters are in place, since it rewrites one of them.
// For the domain criterion a saved "Petrole" becomes kDomaineTechnique; other criteria are left as
// read.
void CritereSimpleRechercheAvancee::AjusteIdentificateursApresSerialisation()
{
    if (!(ident == kCritereDomaine))
        return;
    ValeurRechercheAvancee &attendu = parametres[kParametreResultatAttendu];
    if (attendu.ValeurChaine() == UniChaine(u"Petrole"))
        attendu = ValeurRechercheAvancee(kDomaineTechnique);
}

// ---- Text forms ----

UniChaine CritereRechercheAvancee::SerialiseDansChaine() const
{
    Jetons jetons;
    Serialise(jetons);
    return JoinsSR(jetons);
}

UniChaine CritereRechercheAvancee::SerialiseDansChaineAvecOptions(TableOptionsRequete const &optionsRequete,
                                                                  TableOptionsAffichage const &optionsAffichage) const
{
    Jetons affichage;
    for (auto const &e : optionsAffichage) {
        affichage.push_back(e.first);
        affichage.push_back(e.second);
    }
    Jetons requete;
    for (auto const &e : optionsRequete) {
        requete.push_back(e.first);
        // Written as an unsigned number of 32 bits: an option with all its bits set is saved as
        // 4294967295.
        requete.push_back(DecimalUni(static_cast<uint32_t>(e.second & 0xFFFFFFFFu)));
    }
    // The display options come before the query options, the reverse of the parameters. The reader
    // insists on three parts, so both lists have their place even when empty.
    return JoinsSR({SerialiseDansChaine(), JoinsSR(affichage), JoinsSR(requete)});
}

std::shared_ptr<CritereRechercheAvancee> CritereRechercheAvancee::DeserialiseDeChaine(UniChaine const &texte)
{
    Jetons const jetons = SepareSR(texte);
    // The iterator points into jetons, which therefore has to live until the read is over. Tokens
    // left after the outermost criterion are ignored.
    Jetons::const_iterator courant = jetons.begin();
    return Deserialise(courant, jetons.end());
}

std::shared_ptr<CritereRechercheAvancee>
CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(UniChaine const &texte, TableOptionsRequete &optionsRequete,
                                                        TableOptionsAffichage &optionsAffichage)
{
    // Both tables are emptied before anything is checked, so a text that gives no query still
    // wipes them. A caller that wants to keep its options on failure has to pass temporaries, as
    // LisRequeteDeLien does.
    optionsRequete = TableOptionsRequete();
    optionsAffichage = TableOptionsAffichage();
    Jetons const parties = SepareSR(texte);
    if (parties.size() != 3)
        return nullptr;
    std::shared_ptr<CritereRechercheAvancee> critere = DeserialiseDeChaine(parties[0]);
    Jetons const affichage = SepareSR(parties[1]);
    // Names and values alternate, so four tokens make two options. With an odd number the pairing
    // cannot be relied on and the whole part is ignored, while the criterion is still returned.
    if (!affichage.empty() && affichage.size() % 2 == 0)
        for (std::size_t i = 0; i < affichage.size(); i += 2)
            optionsAffichage[affichage[i]] = affichage[i + 1];
    Jetons const requete = SepareSR(parties[2]);
    if (!requete.empty() && requete.size() % 2 == 0)
        for (std::size_t i = 0; i < requete.size(); i += 2)
            optionsRequete[requete[i]] = LisNombre32RechercheAvancee(requete[i + 1]);
    return critere;
}

// ---- Property tree ----

void CritereRechercheAvancee::Serialise(boost::property_tree::ptree &arbre, UniChaine const &nomType) const
{
    arbre.put(kCleTypeSR, EnUtf8(nomType));
    arbre.put(kCleActifSR, std::string(actif ? "true" : "false"));
    arbre.put(kCleIdentSR, EnUtf8(ident));
}

void CritereGroupeRechercheAvancee::Serialise(boost::property_tree::ptree &arbre) const
{
    CritereRechercheAvancee::Serialise(arbre, UniChaine(kTypeGroupeSR));
    arbre.put(kCleOperateurSR, EnUtf8(DonneChaineOperateurLogique()));
    int64_t nb = 0;
    for (auto const &c : enfants)
        nb += c ? 1 : 0;
    // The reader compares this number with the size of the list, so it has to leave out the null
    // children just as the loop below does.
    arbre.put(kCleNbCriteresSR, sauvegarde_requete::Decimal(static_cast<int32_t>(nb)));
    for (auto const &c : enfants) {
        if (!c)
            continue;
        boost::property_tree::ptree enfant;
        c->Serialise(enfant);
        AjouteAListeSR(arbre, kCleCriteresSR, std::move(enfant));
    }
}

void CritereSimpleRechercheAvancee::Serialise(boost::property_tree::ptree &arbre) const
{
    CritereRechercheAvancee::Serialise(arbre, UniChaine(kTypeSimpleSR));
    arbre.put(kCleNbParametresSR, sauvegarde_requete::Decimal(static_cast<int32_t>(parametres.Taille())));
    for (auto const *p : ParametresParNomSR(parametres)) {
        boost::property_tree::ptree valeur;
        p->second.Serialise(valeur);
        boost::property_tree::ptree entree;
        // The name is stored as data and not as a node name, so a dot inside it is not taken for a
        // path separator.
        entree.put("Clef", EnUtf8(p->first));
        entree.put_child("Valeur", valeur);
        AjouteAListeSR(arbre, kCleParametresSR, std::move(entree));
    }
}

std::shared_ptr<CritereRechercheAvancee> CritereRechercheAvancee::Deserialise(boost::property_tree::ptree const &arbre)
{
    StProfondeurSR profondeur;
    bool const racine = tProfondeurLectureSR == 1;
    std::string const type = TexteArbreSR(arbre, kCleTypeSR);
    std::shared_ptr<CritereRechercheAvancee> critere;
    if (type == "Groupe")
        critere = std::make_shared<CritereGroupeRechercheAvancee>();
    else if (type == "Simple")
        critere = std::make_shared<CritereSimpleRechercheAvancee>();
    else
        return nullptr;
    if (profondeur.TropProfond())
        return nullptr;
    std::string const actif = TexteArbreSR(arbre, kCleActifSR);
    // Here a criterion is active unless the text says "false" or "0", so a missing flag reads as
    // active. The token form differs: it takes a number, and 0 means inactive.
    critere->MetsEstActif(!(actif == "false" || actif == "0"));
    critere->ident = DepuisUtf8(TexteArbreSR(arbre, kCleIdentSR));
    // A nested criterion lets a property tree error pass up to the outermost call, the one place
    // that catches it. Catching it here would drop one branch and return a query that means
    // something else.
    if (!racine) {
        critere->DeserialiseInterne(arbre);
        return critere;
    }
    // A damaged value (an inflection number that is not one) drops the whole query.
    try {
        critere->DeserialiseInterne(arbre);
    } catch (boost::property_tree::ptree_error const &e) {
        qCWarning(lcSauvegardeRequete) << "saved query dropped:" << e.what();
        return nullptr;
    }
    unsigned int const nbSimples = critere->CompteCriteresSimples();
    return ControleTailleSR(std::move(critere), nbSimples);
}

void CritereGroupeRechercheAvancee::DeserialiseInterne(boost::property_tree::ptree const &arbre)
{
    operateur = OperateurPourNomSR(DepuisUtf8(TexteArbreSR(arbre, kCleOperateurSR)));
    int32_t const n = sauvegarde_requete::Entier32Arbre(TexteArbreSR(arbre, kCleNbCriteresSR));
    boost::optional<boost::property_tree::ptree const &> liste = arbre.get_child_optional(kCleCriteresSR);
    // The sign is tested before the conversion, since -1 would become a huge size. When the count
    // and the list disagree no child is read, but the group is kept, with its operator and no
    // children.
    if (!liste || n < 0 || liste->size() != static_cast<std::size_t>(n))
        return;
    for (auto const &element : *liste)
        if (std::shared_ptr<CritereRechercheAvancee> enfant = CritereRechercheAvancee::Deserialise(element.second))
            enfants.Ajoute(std::move(enfant));
}

void CritereSimpleRechercheAvancee::DeserialiseInterne(boost::property_tree::ptree const &arbre)
{
    int32_t const n = sauvegarde_requete::Entier32Arbre(TexteArbreSR(arbre, kCleNbParametresSR));
    boost::optional<boost::property_tree::ptree const &> liste = arbre.get_child_optional(kCleParametresSR);
    // A count that does not match the list leaves the criterion without the saved parameters, but
    // it is still returned. A criterion saved with no parameters has no list node at all, and
    // comes here with liste empty.
    if (liste && n >= 0 && liste->size() == static_cast<std::size_t>(n)) {
        for (auto const &element : *liste) {
            boost::optional<boost::property_tree::ptree const &> valeur = element.second.get_child_optional("Valeur");
            // An element without "Valeur" is read from an empty tree, so its name still gets an
            // entry.
            ValeurRechercheAvancee v =
                ValeurRechercheAvancee::Deserialise(valeur ? *valeur : boost::property_tree::ptree());
            parametres[DepuisUtf8(TexteArbreSR(element.second, "Clef"))] = std::move(v);
        }
    }
    AjusteIdentificateursApresSerialisation();
}
