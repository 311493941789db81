# 5000 static unit boxes at y = 0.5 on [-150, 150]^2 and N walking agents; times 500 whole
# physics frames after a short warm-up, as bench_physics does.
extends Spatial

const BOXES = 5000
const HALF = 150.0
const STEPS = 500
const WARM_UP = 4

var agents = 100
var hits = 0
var step = 0
var started = 0

func _ready():
	for arg in OS.get_cmdline_args():
		if arg == "startup":
			get_tree().quit()
			return
		if arg.begins_with("n="):
			agents = int(arg.substr(2))
	var rng = RandomNumberGenerator.new()
	rng.seed = 20240611
	var box = BoxShape.new()
	box.extents = Vector3(0.5, 0.5, 0.5)
	for i in range(BOXES):
		var body = StaticBody.new()
		var shape = CollisionShape.new()
		shape.shape = box
		body.add_child(shape)
		body.translation = Vector3(rng.randf_range(-HALF, HALF), 0.5, rng.randf_range(-HALF, HALF))
		add_child(body)
	var walker = preload("res://agent.gd")
	for i in range(agents):
		var a = Spatial.new()
		a.set_script(walker)
		a.translation = Vector3(rng.randf_range(-HALF, HALF), 0.5, rng.randf_range(-HALF, HALF))
		var turn = rng.randf_range(0.0, TAU)
		a.heading = Vector3(sin(turn), 0.0, cos(turn))
		a.main = self
		add_child(a)

# The parent runs before its children in each physics frame, so the span from the warm-up's
# end to 500 frames later holds exactly 500 frames of every agent.
func _physics_process(_delta):
	if step == WARM_UP:
		hits = 0
		started = OS.get_ticks_usec()
	elif step == WARM_UP + STEPS:
		var ms = (OS.get_ticks_usec() - started) / 1000.0 / STEPS
		print("agents %d: %.4f ms/step, %.2f hits/step" % [agents, ms, float(hits) / STEPS])
		get_tree().quit()
	step += 1
