// Companion's side of a module process, as far as the tests need it: Companion itself does not run here, so
// this plays its module host for @companion-module/base 1.14 (a child process with an IPC channel, calls
// and answers carried as JSON text). It starts the module, answers its registration, and records every
// call the module makes so a test can wait for one.
import { fork } from 'node:child_process'
import { EventEmitter } from 'node:events'

export class FakeCompanion extends EventEmitter {
	#child
	#nextId = 1
	#pending = new Map()
	output = ''

	// entry: the module's main.js; manifest: its companion/manifest.json. `variables` answers
	// parseVariablesInString: "$(name)" becomes variables[name].
	constructor(entry, manifest, variables = {}) {
		super()
		this.variables = variables
		this.#child = fork(entry, [], {
			env: { ...process.env, MODULE_MANIFEST: manifest, CONNECTION_ID: 'tickora-test', VERIFICATION_TOKEN: 'test' },
			stdio: ['ignore', 'pipe', 'pipe', 'ipc'],
		})
		for (const stream of [this.#child.stdout, this.#child.stderr]) stream.on('data', (d) => (this.output += d))
		this.#child.on('message', (msg) => this.#receive(msg))
		this.#child.on('exit', (code) => this.emit('exit', code))
	}

	#receive(msg) {
		if (msg.direction === 'response') {
			const p = this.#pending.get(msg.callbackId)
			this.#pending.delete(msg.callbackId)
			const payload = msg.payload ? JSON.parse(msg.payload) : undefined
			if (p) msg.success ? p.resolve(payload) : p.reject(new Error(payload?.message ?? 'call failed'))
			return
		}
		const payload = msg.payload ? JSON.parse(msg.payload) : undefined
		let answer
		if (msg.name === 'parseVariablesInString')
			answer = {
				text: payload.text.replace(/\$\(([^)]+)\)/g, (_, name) => String(this.variables[name] ?? '')),
				variableIds: [],
			}
		if (msg.callbackId)
			this.#child.send({
				direction: 'response',
				callbackId: msg.callbackId,
				success: true,
				payload: JSON.stringify(answer ?? {}),
			})
		this.emit(msg.name, payload)
	}

	call(name, payload) {
		const callbackId = this.#nextId++
		return new Promise((resolve, reject) => {
			this.#pending.set(callbackId, { resolve, reject })
			this.#child.send({ direction: 'call', name, payload: JSON.stringify(payload), callbackId })
		})
	}

	// The first call of `name` from the module whose payload `test` accepts.
	waitFor(name, test = () => true, ms = 10000) {
		return new Promise((resolve, reject) => {
			const listener = (payload) => {
				if (!test(payload)) return
				clearTimeout(timer)
				this.off(name, listener)
				resolve(payload)
			}
			const timer = setTimeout(() => {
				this.off(name, listener)
				reject(new Error(`the module made no ${name} call as expected within ${ms} ms; its output:\n${this.output}`))
			}, ms)
			this.on(name, listener)
		})
	}

	kill() {
		if (this.#child.exitCode === null) this.#child.kill()
	}
}
