#pragma once

// Test doubles of the two request clients: transports that record each request
// text and answer from a script (the empty text once the script is used up), and
// the reading of an operation's outcome as one comparable text.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommunicationAgentVorlink.h"
#include "libappcore/connector/CommunicationQuorvelBureau.h"

namespace soutien {

inline std::string Utf8(UniChaine const &s)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(s.Texte());
}

inline UniChaine DeUtf8(std::string const &s)
{
    return UniChaine(s, UniChaine::kCodageUTF8);
}

// The transport's side shared by both doubles.
struct Script {
    std::vector<std::string> requetes;
    std::deque<UniChaine> reponses;
    // Raised instead of answering when set.
    bool echec = false;

    UniChaine Repond(UniChaine const &requete)
    {
        requetes.push_back(Utf8(requete));
        if (echec)
            throw std::runtime_error("transport en panne");
        if (reponses.empty())
            return UniChaine();
        UniChaine r = reponses.front();
        reponses.pop_front();
        return r;
    }
};

class AgentEnregistreur : public CommunicationAgentVorlink {
public:
    mutable Script script;
    bool enExecution = true;

    bool EstEnExecution() const override { return enExecution; }
    bool EstValide() const override { return enExecution; }
    bool LanceApplicationSilencieusementEtAttendreLancement() override { return true; }

protected:
    UniChaine ExecuteRequete(UniChaine requete) const override { return script.Repond(requete); }
};

class BureauEnregistreur : public CommunicationQuorvelBureau {
public:
    Script script;
    bool valide = true;

    int DonneVersionApplication() const override { return 12; }
    bool ApplicationEnExecution() const override { return true; }
    bool EstInstallay() const override { return true; }
    bool EstValide() const override { return valide; }
    bool CommunicationCOMEstDisponible() const override { return true; }
    void PasserLigneDeCommande(std::list<std::string>) override {}

protected:
    UniChaine ExecuteRequete(UniChaine requete) override { return script.Repond(requete); }
};

// The outcome of an operation as text: its value, or the JSON library's exception
// as "<kind> <id>", or "exception <what>" for any other.
inline std::string Issue(std::function<std::string()> const &operation)
{
    try {
        return operation();
    } catch (nlohmann::json::parse_error const &e) {
        return "parse_error " + std::to_string(e.id);
    } catch (nlohmann::json::type_error const &e) {
        return "type_error " + std::to_string(e.id);
    } catch (nlohmann::json::out_of_range const &e) {
        return "out_of_range " + std::to_string(e.id);
    } catch (nlohmann::json::exception const &e) {
        return "json " + std::to_string(e.id);
    } catch (std::exception const &e) {
        return std::string("exception ") + e.what();
    }
}

inline std::string Texte(bool b)
{
    return b ? "true" : "false";
}

} // namespace soutien
