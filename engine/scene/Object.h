#pragma once
// Base of everything that lives in a scene (game objects and components). Each object carries a
// life token shared with every Ref to it, so a reference to a destroyed object reads as "gone"
// instead of dangling.
#include <memory>
#include <string>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

protected:
    // Called once when the object is destroyed; references turn stale from here on.
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

} // namespace engine
