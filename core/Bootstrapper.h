#pragma once
// The start-up hook: runs once, before the first scene loads, and makes the "Services" object (the
// advertising, analytics and configuration components), kept across every scene load. The loading
// scene relies on the advertising manager existing from its first frame.
namespace engine {
class GameObject;
}

class Bootstrapper {
public:
    static constexpr const char* kServicesTemplate = "Services";

    // The services object, or null (with an error logged) when the template is not registered.
    static engine::GameObject* Execute();
};
