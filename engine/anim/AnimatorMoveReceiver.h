#pragma once

namespace engine {

// Implemented by a component that moves its object by the animator's root motion itself.
// When an enabled component on the animator's object implements it, the animator calls
// OnAnimatorMove each frame instead of moving the transform; the receiver reads the
// animator's deltaPosition() or rootPosition() there.
class AnimatorMoveReceiver {
public:
    virtual ~AnimatorMoveReceiver() = default;
    virtual void OnAnimatorMove() = 0;
};

}  // namespace engine
