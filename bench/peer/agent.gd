# One walker: a 10-unit ray ahead, one behind on a miss, turns around on a hit.
extends Spatial

const PACE = 3.5
const SIGHT = 10.0
const STEP = 0.02

var heading = Vector3(0, 0, 1)
var main

func _physics_process(_delta):
	var space = get_world().direct_space_state
	var at = translation
	var hit = space.intersect_ray(at, at + heading * SIGHT)
	if hit.empty():
		hit = space.intersect_ray(at, at - heading * SIGHT)
	if not hit.empty():
		heading = -heading
		main.hits += 1
	translation = at + heading * (PACE * STEP)
