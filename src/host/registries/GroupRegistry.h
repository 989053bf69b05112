/*
 * Keeps groups by id, and beside them a set of (group id, character id) pairs for invitations that
 * await an answer. The two collections are independent: removing a group leaves its invitations
 * until a timer or a caller removes them.
 */
#pragma once

#include "core/Vocabulary.h"

#include <set>

namespace Orvane {

/// The parties or the guilds of a server, and the invitations to them that wait for an answer.
template <class Group>
class GroupRegistry : public Engine::Referable {
public:
    using GroupPtr = std::shared_ptr<Group>;

    int Count() const { return Orvane::Count(_groups); }
    GroupPtr Find(int32_t id) const { return ValueOr(_groups, id); }
    void Set(int32_t id, GroupPtr group) { _groups.insert_or_assign(id, std::move(group)); }
    void Remove(int32_t id) { _groups.erase(id); }

    std::vector<GroupPtr> All() const {
        std::vector<GroupPtr> groups;
        for (const auto& [id, group] : _groups) {
            groups.push_back(group);
        }
        return groups;
    }

    bool HasInvitation(int32_t id, const std::string& characterId) const {
        return _invitations.contains({id, characterId});
    }
    void RemoveInvitation(int32_t id, const std::string& characterId) { _invitations.erase({id, characterId}); }

    /// Inviting again does not prolong an invitation.
    void Invite(int32_t id, const std::string& characterId, int milliseconds) {
        // The set holds a pair once, so a repeated invitation adds nothing and the first timer
        // still ends it. Invited at 0 s for 10000 ms and again at 6 s, the character loses the
        // invitation at 10 s.
        _invitations.emplace(id, characterId);
        // Dividing by 1000.0 keeps fractions of a second: 1500 becomes 1.5.
        Engine::After(*this, milliseconds / 1000.0, [=, this] { RemoveInvitation(id, characterId); });
    }

    void Clear() {
        _groups.clear();
        _invitations.clear();
    }

private:
    OrderedMap<int32_t, GroupPtr> _groups;
    std::set<std::pair<int32_t, std::string>> _invitations;
};

} // namespace Orvane
