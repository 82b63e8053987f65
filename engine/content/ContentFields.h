#pragma once

// Light enough for a component's header: lets ENGINE_REGISTER_COMPONENT in the .cpp name private fields.
//   class Car : public engine::Component {
//       ENGINE_COMPONENT(Car)
//       ENGINE_CONTENT_FIELDS(Car);
//       float maxSpeed_ = 10;
//   };

namespace engine {
template <class T> class ComponentRegistration;
}

#define ENGINE_CONTENT_FIELDS(T) friend void engineDescribeComponent_##T(::engine::ComponentRegistration<T>& type)
